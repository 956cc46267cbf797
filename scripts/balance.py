#!/usr/bin/env python3
"""Plays the shipped tables at a casual pace and prints when a player reaches
each milestone. The numbers in docs/balance.md come from this script:

    python3 scripts/balance.py            # medians of 200 simulated players
    python3 scripts/balance.py --runs 20 --seed 7

The model of a casual player is at the top (PACE); the rules are the game's:
cats drop their level's value every 20 s while the garden is open, buildings
fill by the minute (offline too) up to their cap, draws pick a grade and then
a cat of the pool, taps pay 1 + the buildings' TouchCoin rounded up.
"""
import argparse
import math
import os
import random
import statistics

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "CsvFiles")

# A casual player: three short sessions a day, a longer first one.
PACE = dict(
    first_session_min=60,           # the first launch, tutorial included
    sessions=[(8 * 60, 10), (13 * 60, 10), (21 * 60, 15)],  # (start minute of the day, length)
    taps_per_min=20,                # gold taps, averaged over a session
    fishing_share=0.3,              # part of a session spent fishing
    catch_delay_s=1.5,              # seconds to notice and sweep a bitten bobber
    minigames_per_min=0.4,          # care mini-games won per minute of play
    daily_quest_dia=150,            # the whole board, claimed once a day
    doubled_per_day=5,              # mini-game rewards claimed doubled (x2) a day; the game allows 5
)
START = dict(fish=900, gold=2500, heart=4500, dia=150)
FISH_DRAW, DIA_DRAW = 600, 100
GRADE_CUMULATIVE = {0: [0.434, 0.734, 0.954, 0.998, 1.0], 1: [0, 0.2, 0.58, 0.958, 1.0]}
MINIGAME_ROLL = [(15, 3, 3), (25, 3, 5), (30, 3, 10), (32, 3, 20), (65, 2, 100), (85, 2, 200), (95, 2, 500),
                 (101, 2, 1000)]
ITEMS = ["fish", "gold", "heart", "dia"]


def split_cells(line):
    cells, i, n = [], 0, len(line)
    if not any(c in line for c in '"[]{}'):
        return line.split(",")
    while True:
        if i < n and line[i] in '[{"':
            if line[i] == '"':
                close = i + 1
                while not (line[close] == '"' and (close + 1 == n or line[close + 1] == ",")):
                    close += 1
            else:
                close = line.index("]" if line[i] == "[" else "}", i + 1)
            cells.append(line[i + 1:close])
            if close + 1 >= n:
                return cells
            i = close + 2
        else:
            comma = line.find(",", i)
            if comma < 0:
                cells.append(line[i:])
                return cells
            cells.append(line[i:comma])
            i = comma + 1


def table(name):
    with open(os.path.join(ROOT, name + ".csv"), encoding="utf-8", newline="") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    header = lines[0].split(",")
    return [dict(zip(header, split_cells(line))) for line in lines[1:]]


def load():
    cats = [dict(id=int(r["ID"]), grade=int(r["Grade"]), product=int(r["ProductType"]), a=int(r["GachaGroupA"]),
                 b=int(r["GachaGroupB"])) for r in table("CatData_Cat")]
    buildings = [dict(id=int(r["ID"]), product=int(r["ProductType"]), cost_type=int(r["CostType"]))
                 for r in table("CatData_Building")]
    tcat = {int(r["ID"]): dict(piece=int(r["Piece"]), value=[float(v) for v in r["HeartPerMinute"].split(",")])
            for r in table("CatData_Table_Cat")}
    tb = {int(r["ID"]): {k: float(v) for k, v in r.items() if k != "ID"} for r in table("CatData_Table_Building")}
    tf = {int(r["ID"]): {k: float(v) for k, v in r.items() if k != "ID"} for r in table("CatData_Table_Fishing")}
    skills = {int(r["ID"]): int(r["CostType"]) for r in table("CatData_Skill")}
    return cats, buildings, tcat, tb, tf, skills


class Player:
    def __init__(self, data, rng):
        self.cats_t, self.buildings_t, self.tcat, self.tb, self.tf, self.skill_cost_type = data
        self.rng = rng
        self.stock = [START["fish"], START["gold"], START["heart"], START["dia"]]
        self.cats = {}  # id -> [level, pieces]
        self.levels = {b["id"]: 0 for b in self.buildings_t}
        self.pile = {b["id"]: 0.0 for b in self.buildings_t}
        self.skills = [1, 1, 1]
        self.product = {b["id"]: b["product"] for b in self.buildings_t}
        self.cost_type = {b["id"]: b["cost_type"] for b in self.buildings_t}
        self.pools = {(kind, g): [c["id"] for c in self.cats_t if c["grade"] == g and c["ab"[kind]] == 1]
                      for kind in (0, 1) for g in range(5)}
        self.play_min = 0.0
        self.clock_min = 0.0
        self.milestones = {}
        self.double_day, self.doubled = -1, 0
        self.free_fish_at = 0.0
        self.free_dia_at = 0.0
        self.quest_day = -1

    # The game's rules.
    def draw(self, kind):
        value = self.rng.random()
        for grade in range(5):
            if value < GRADE_CUMULATIVE[kind][grade]:
                cid = self.rng.choice(self.pools[(kind, grade)])
                if cid in self.cats:
                    self.cats[cid][1] += 1
                else:
                    self.cats[cid] = [1, 0]
                return
        self.cats.setdefault(1000000, [1, 0])

    def cat_drops_per_min(self):
        out = [0.0, 0.0, 0.0, 0.0]
        for c in self.cats_t:
            if c["id"] in self.cats:
                out[c["product"]] += 3 * self.tcat[self.cats[c["id"]][0]]["value"][c["grade"]]
        return out

    def tap_gold(self):
        total = 1.0
        for level in self.levels.values():
            if level:
                total += self.tb[level]["TouchCoin"]
        return math.ceil(total - 1e-9)

    def fish_per_min(self):
        bob = self.tf[self.skills[0]]["BobberMax"]
        get = self.tf[self.skills[1]]["FishGet"]
        wait = self.tf[self.skills[2]]["SpeedValue"] + PACE["catch_delay_s"]
        return bob * get * 60.0 / wait

    def building_rate(self, bid):
        level = self.levels[bid]
        if not level:
            return 0.0, 0.0
        product = self.product[bid]
        key = ["FishPerMinute", "CoinPerMinute", "HeartPerMinute"][product]
        cap = ["MaxFish", "MaxCoin", "MaxHeart"][product]
        return self.tb[level][key], self.tb[level][cap]

    def produce_offline(self, minutes):
        for bid in self.levels:
            rate, _ = self.building_rate(bid)
            self.pile[bid] += rate * minutes

    def collect(self):
        for b in self.buildings_t:
            rate, cap = self.building_rate(b["id"])
            if rate:
                self.stock[b["product"]] += min(self.pile[b["id"]], cap)
            self.pile[b["id"]] = 0.0

    # A player's choices.
    def spend(self):
        while self.stock[0] >= FISH_DRAW:
            self.stock[0] -= FISH_DRAW
            self.draw(0)
        while self.stock[3] >= DIA_DRAW:
            self.stock[3] -= DIA_DRAW
            self.draw(1)
        for cid, (level, pieces) in self.cats.items():
            while level < 10 and pieces >= self.tcat[level]["piece"]:
                pieces -= self.tcat[level]["piece"]
                level += 1
            self.cats[cid] = [level, pieces]
        while True:  # the cheapest building step first
            options = [(self.tb[lv]["Cost"], bid) for bid, lv in self.levels.items() if lv < 15]
            if not options:
                break
            cost, bid = min(options)
            ctype = self.cost_type[bid]
            if self.stock[ctype] < cost:
                break
            self.stock[ctype] -= cost
            self.levels[bid] += 1
        while True:  # the cheapest fishing skill first
            columns = ["BobberCost", "FishCost", "SpeedCost"]
            options = [(self.tf[lv][columns[i]], i) for i, lv in enumerate(self.skills) if lv < 20]
            if not options:
                break
            cost, i = min(options)
            ctype = self.skill_cost_type[4000000 + i]
            if self.stock[ctype] < cost:
                break
            self.stock[ctype] -= cost
            self.skills[i] += 1

    def check(self):
        m, t = self.milestones, (self.play_min, self.clock_min)
        built = [lv for lv in self.levels.values() if lv]

        def mark(name, cond):
            if cond and name not in m:
                m[name] = t

        mark("first building", built)
        mark("5 cats", len(self.cats) >= 5)
        mark("10 cats", len(self.cats) >= 10)
        mark("all 11 buildings built", len(built) == 11)
        mark("20 cats", len(self.cats) >= 20)
        mark("a cat at level 5", any(c[0] >= 5 for c in self.cats.values()))
        mark("first building at level 5", any(lv >= 5 for lv in built))
        mark("every building at level 5", len(built) == 11 and min(built) >= 5)
        mark("all 32 cats", len(self.cats) == len(self.cats_t))
        mark("first building at level 10", any(lv >= 10 for lv in built))
        mark("every building at level 10", len(built) == 11 and min(built) >= 10)
        mark("a fishing skill at level 20", max(self.skills) >= 20)
        mark("first building at level 15", any(lv >= 15 for lv in built))
        mark("every fishing skill at level 20", min(self.skills) >= 20)
        mark("a cat at level 10", any(c[0] >= 10 for c in self.cats.values()))
        mark("every building at level 15", len(built) == 11 and min(built) >= 15)
        for level in range(1, 16):
            mark(f"building level {level:2d}: first", any(lv >= level for lv in built))
            mark(f"building level {level:2d}: all", len(built) == 11 and min(built) >= level)

    def play_minute(self):
        day = int((self.clock_min + 600) // 1440)
        if day != self.quest_day and self.play_min > 5:
            self.quest_day = day
            self.stock[3] += PACE["daily_quest_dia"]
        if self.clock_min >= self.free_fish_at:
            self.free_fish_at = self.clock_min + 60
            self.draw(0)
        if self.clock_min >= self.free_dia_at:
            self.free_dia_at = self.clock_min + 1440
            self.draw(1)
        drops = self.cat_drops_per_min()
        for i in range(4):
            self.stock[i] += drops[i]
        self.stock[1] += PACE["taps_per_min"] * (1 - PACE["fishing_share"]) * self.tap_gold()
        self.stock[0] += PACE["fishing_share"] * self.fish_per_min()
        if self.rng.random() < PACE["minigames_per_min"]:
            r = self.rng.randint(0, 100)
            for limit, item, value in MINIGAME_ROLL:
                if r < limit:
                    # The player claims doubled while the day's x2 last (a negative limit: always).
                    if day != self.double_day:
                        self.double_day, self.doubled = day, 0
                    limit_per_day = PACE["doubled_per_day"]
                    if limit_per_day < 0 or self.doubled < limit_per_day:
                        self.doubled += 1
                        value *= 2
                    self.stock[item] += value
                    break
        self.produce_offline(1)
        self.spend()
        self.play_min += 1
        self.clock_min += 1
        self.check()

    def session(self, minutes):
        self.collect()
        for _ in range(minutes):
            self.play_minute()
            if self.rng.random() < 0.2:
                self.collect()
        self.collect()

    def run(self, days):
        # The clock starts at 10:00 of the first day.
        self.session(PACE["first_session_min"])
        for day in range(days):
            for start, length in PACE["sessions"]:
                at = day * 1440 + start - 600
                if at < self.clock_min:
                    continue
                self.produce_offline(at - self.clock_min)
                self.clock_min = at
                self.session(length)
        return self.milestones


def describe(play, clock):
    when = f"day {int((clock + 600) // 1440) + 1}"
    if play < 120:
        return f"{play:.0f} min of play ({when})"
    return f"{play / 60:.1f} h of play ({when})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--days", type=int, default=240)
    parser.add_argument("--levels", action="store_true", help="also when buildings reach each level")
    parser.add_argument("--doubled-per-day", type=int, default=PACE["doubled_per_day"],
                        help="mini-game rewards claimed doubled a day (-1: every one)")
    args = parser.parse_args()
    PACE["doubled_per_day"] = args.doubled_per_day
    data = load()
    results = {}
    for run in range(args.runs):
        m = Player(data, random.Random(args.seed + run)).run(args.days)
        for name, t in m.items():
            results.setdefault(name, []).append(t)
    order = sorted(results, key=lambda k: statistics.median(t[1] for t in results[k]))
    print(f"{'milestone':32} {'median play':>12} {'median calendar':>16}  reached by")
    for name in order:
        if name.startswith("building level") and not args.levels:
            continue
        ts = results[name]
        play = statistics.median(t[0] for t in ts)
        clock = statistics.median(t[1] for t in ts)
        print(f"{name:32} {play / 60:10.1f} h {clock / 1440:13.1f} d   {len(ts) * 100 // args.runs:3d} %"
              f"   {describe(play, clock)}")


if __name__ == "__main__":
    main()
