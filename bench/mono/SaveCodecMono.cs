// The save codec's figure for Mono: the starting garden's 65 decorations as
// a List<UserInstalledObjectData> written by BinaryFormatter into a
// MemoryStream, and the stream's whole buffer as Base64 (what the game's save
// file holds). Built and run with Debian's Mono:
//   mcs -optimize+ -out:Assembly-CSharp.exe SaveCodecMono.cs && mono Assembly-CSharp.exe
// It prints the median of 31 rounds of 1000 encodes, in microseconds an
// encode, and the Base64 text's length and hash, to compare with the game's.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class UserInstalledObjectData {
  public int id;
  public int objectid;
  public bool flip;
  public float posX;
  public float posY;
  public UserInstalledObjectData(int id, int objectid, bool flip, float posX, float posY) {
    this.id = id; this.objectid = objectid; this.flip = flip; this.posX = posX; this.posY = posY;
  }
}

struct D {
  public int objectid; public float x, y;
  public D(int objectid, float x, float y) { this.objectid = objectid; this.x = x; this.y = y; }
}

static class SaveCodecMono {
  static readonly D[] Decorations = {
      new D(3101001, -17.4f, -12.5f),
      new D(3101001, -18.4f, -9.8f),
      new D(3101001, -18.4f, -13.1f),
      new D(3101001, -18.4f, -12f),
      new D(3101001, -18.4f, -10.9f),
      new D(3101001, -17.4f, -10.4f),
      new D(3101002, -5.1f, 6.9f),
      new D(3101002, 11.3f, -9.3f),
      new D(3101002, -4.1f, 7.5f),
      new D(3101002, 2f, 8.5f),
      new D(3101003, 10.2f, 5.3f),
      new D(3101003, 11.3f, 5.8f),
      new D(3101003, 12.3f, 5.3f),
      new D(3101003, 11.3f, 4.8f),
      new D(3101003, 9.2f, 4.8f),
      new D(3101004, -7.2f, 4.8f),
      new D(3101004, -6.1f, 4.2f),
      new D(3101004, -5.1f, 3.7f),
      new D(3101004, -4.1f, 3.1f),
      new D(3101004, -5.1f, 2.6f),
      new D(3201001, -7.2f, -1.7f),
      new D(3201004, -6.1f, 9.6f),
      new D(3201004, 4.1f, -1.2f),
      new D(3201006, 5.1f, -8.2f),
      new D(3201006, 10.2f, 7.5f),
      new D(3201006, -14.3f, 10.7f),
      new D(3201007, -15.4f, -8.2f),
      new D(3201007, -8.2f, 6.4f),
      new D(3201008, 4.1f, 10.7f),
      new D(3202001, 4.1f, 4.2f),
      new D(3202001, 7.2f, -10.4f),
      new D(3202003, 1f, -11.4f),
      new D(3202003, 2f, -8.7f),
      new D(3202003, -13.3f, -7.1f),
      new D(3202005, -16.4f, 3.1f),
      new D(3202005, -4.1f, 5.3f),
      new D(3203001, -8.2f, -1.2f),
      new D(3203001, -3.1f, -13.6f),
      new D(3203001, -2f, 2.1f),
      new D(3203001, -11.3f, 2.6f),
      new D(3203002, -12.3f, 8.5f),
      new D(3203002, 14.3f, 4.2f),
      new D(3203002, -7.2f, -11.4f),
      new D(3204001, -1f, 11.2f),
      new D(3204002, 9.2f, -3.9f),
      new D(3204002, 15.4f, -10.4f),
      new D(3204002, 1f, 10.2f),
      new D(3205001, -13.3f, 3.7f),
      new D(3205001, 12.3f, 1f),
      new D(3205004, -8.2f, -5.5f),
      new D(3205004, 13.3f, -10.4f),
      new D(3206001, -17.4f, 6.9f),
      new D(3206001, 2f, 11.8f),
      new D(3206001, -10.2f, -13.1f),
      new D(3206002, 1f, 3.7f),
      new D(3206003, -8.2f, 3.1f),
      new D(3303001, -17.4f, -11.4f),
      new D(3303001, -12.3f, -14.1f),
      new D(3303001, -15.4f, -12.5f),
      new D(3303001, -16.4f, -12f),
      new D(3303001, 9.2f, 8f),
      new D(3303001, 8.2f, 7.5f),
      new D(3303001, 7.2f, 6.9f),
      new D(3303001, 6.1f, 6.4f),
      new D(3307002, 8.2f, 6.4f)};

  static string Encode(BinaryFormatter formatter, List<UserInstalledObjectData> list) {
    var stream = new MemoryStream();
    formatter.Serialize(stream, list);
    return Convert.ToBase64String(stream.GetBuffer());
  }

  static void Main() {
    var list = new List<UserInstalledObjectData>();
    for (int i = 0; i < Decorations.Length; ++i)
      list.Insert(i, new UserInstalledObjectData(i, Decorations[i].objectid, true, Decorations[i].x, Decorations[i].y));
    var formatter = new BinaryFormatter();
    string text = Encode(formatter, list);
    for (int i = 0; i < 3000; ++i) Encode(formatter, list);
    var rounds = new List<double>();
    for (int r = 0; r < 31; ++r) {
      var watch = Stopwatch.StartNew();
      for (int i = 0; i < 1000; ++i) Encode(formatter, list);
      rounds.Add(watch.Elapsed.TotalMilliseconds);
    }
    rounds.Sort();
    Console.WriteLine("median_us=" + rounds[15].ToString("F2") + " text_length=" + text.Length);
    Console.WriteLine(text);
  }
}
