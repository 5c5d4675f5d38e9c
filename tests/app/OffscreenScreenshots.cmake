# Runs the game offscreen for 3 clock seconds at a fixed 0.1 s per frame with a
# screenshot every second, then checks the three PNG files and their size.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GAME} --offscreen --frames 30 --fixed-frame-time 0.1 --size 320x180
                        --screenshot-dir ${OUT} --screenshot-every 1 --data-dir ${DATA}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "novacircuit exited with ${status}:\n${out}\n${err}")
endif()
file(GLOB shots ${OUT}/*.png)
list(LENGTH shots count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected 3 screenshots, found ${count}: ${shots}\n${err}")
endif()
foreach(n 0001 0002 0003)
  set(png ${OUT}/screenshot_${n}.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "missing ${png}")
  endif()
  # PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 16 size)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "00000140000000b4")
    message(FATAL_ERROR "${png} is not a 320x180 PNG (header ${header})")
  endif()
endforeach()
