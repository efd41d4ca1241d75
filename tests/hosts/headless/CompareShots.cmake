# Runs one headless script twice, drawing only what changed and drawing every frame whole,
# and fails unless both runs pass and write the same shots, byte for byte.
#   cmake -DHEADLESS=... -DSCRIPT=... -DCONTENT=... -DOUT=... [-DEMULATOR=...] -P CompareShots.cmake
# EMULATOR runs a cross-built HEADLESS (qemu for another CPU).
foreach(mode damage full)
  file(REMOVE_RECURSE ${OUT}/${mode})
  file(MAKE_DIRECTORY ${OUT}/${mode}/writable)
  set(flags)
  if(mode STREQUAL "full")
    set(flags --full-redraw)
  endif()
  execute_process(COMMAND ${EMULATOR} ${HEADLESS} ${flags} --script ${SCRIPT} --content ${CONTENT} --out ${OUT}/${mode}
                          --writable ${OUT}/${mode}/writable
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${mode} run failed (${status}):\n${output}")
  endif()
endforeach()
file(GLOB shots RELATIVE ${OUT}/full ${OUT}/full/*.png)
file(GLOB damage_shots RELATIVE ${OUT}/damage ${OUT}/damage/*.png)
if(NOT shots)
  message(FATAL_ERROR "the script wrote no shots")
endif()
if(NOT shots STREQUAL damage_shots)
  message(FATAL_ERROR "the runs wrote different shots: ${damage_shots} and ${shots}")
endif()
foreach(shot IN LISTS shots)
  file(SHA256 ${OUT}/full/${shot} whole)
  file(SHA256 ${OUT}/damage/${shot} changed)
  if(NOT whole STREQUAL changed)
    message(FATAL_ERROR "${shot} differs between drawing what changed and drawing whole")
  endif()
endforeach()
message(STATUS "${SCRIPT}: the same ${shots}")
