cmake_minimum_required(VERSION 3.25)
# Copies the content folder SRC into the runtime folder DST. Files the game
# writes itself are copied only when the runtime folder has none yet.
set(GAME_WRITES config.ini players.ini scores.ini applog.htm)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(rel ${files})
  if(rel IN_LIST GAME_WRITES AND EXISTS ${DST}/${rel})
    continue()
  endif()
  get_filename_component(dir ${DST}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SRC}/${rel} ${DST}/${rel})
endforeach()
