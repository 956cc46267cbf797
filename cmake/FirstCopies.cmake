# Runs the game (GAME) for its first frame on a new garden in the folder
# WORK and takes the copies it kept into OUT; a game that cannot draw here
# leaves OUT empty, and every start then makes its own.
file(REMOVE_RECURSE "${WORK}" "${OUT}")
file(WRITE "${WORK}/one-frame.txt" "wait 0.025\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env SDL_AUDIODRIVER=dummy
          "${GAME}" --headless --script "${WORK}/one-frame.txt" --data-dir "${WORK}/data" --seed 1
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0 AND EXISTS "${WORK}/data/first-frame.copies")
  file(COPY_FILE "${WORK}/data/first-frame.copies" "${OUT}")
else()
  message(WARNING "the game kept no first frame (exit ${status}); starts make their own copies")
  file(WRITE "${OUT}" "")
endif()
file(REMOVE_RECURSE "${WORK}")
