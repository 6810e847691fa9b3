# Runs every demo data generator twice into fresh folders and compares the files byte for
# byte. Arguments: GENERATOR, FONTS, FFMPEG, WORK.
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  set(out ${WORK}/${run})
  file(MAKE_DIRECTORY ${out})
  foreach(args
      "catalog;--out;${out}/CT.qdb"
      "rooms;--out;${out}/Nuvo.qdb"
      "videos;--out;${out};--ffmpeg;${FFMPEG}"
      "docs;--out;${out}/docs"
      "resources;--out;${out}/resources")
    execute_process(COMMAND ${GENERATOR} ${args} --fonts ${FONTS} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "demo-gen ${args} failed: ${failed}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE files RELATIVE ${WORK}/a ${WORK}/a/*)
file(GLOB_RECURSE others RELATIVE ${WORK}/b ${WORK}/b/*)
if(NOT files STREQUAL others)
  message(FATAL_ERROR "the two runs wrote different files:\n${files}\n${others}")
endif()
list(LENGTH files count)
foreach(f IN LISTS files)
  file(SHA256 ${WORK}/a/${f} first)
  file(SHA256 ${WORK}/b/${f} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${f} differs between two runs")
  endif()
endforeach()
message(STATUS "${count} files identical")
file(REMOVE_RECURSE ${WORK})
