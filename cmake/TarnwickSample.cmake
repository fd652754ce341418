# The program reads its data from its own folder. These keep the bundled sample in program
# folders without ever writing over data that is already there (PlaceSample.cmake decides).

set(TARNWICK_PLACE_SAMPLE "${CMAKE_CURRENT_LIST_DIR}/PlaceSample.cmake")

# A target of the default build that keeps <folder> a folder to run the program from: the
# executable of <exe_target> copied in, and the sample added while <folder> holds no game data.
function(tarnwick_sample_folder name exe_target folder sample)
  add_custom_target(${name} ALL
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "$<TARGET_FILE:${exe_target}>" "${folder}/"
    COMMAND "${CMAKE_COMMAND}" -DSAMPLE=${sample} -DDEST=${folder} -P "${TARNWICK_PLACE_SAMPLE}"
    COMMENT "Updating the program in ${folder}"
    VERBATIM)
  add_dependencies(${name} ${exe_target})
endfunction()

# At install: the sample goes into the install folder only while that holds no game data.
function(tarnwick_install_sample sample)
  install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DSAMPLE=${sample}\"
    \"-DDEST=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" -P \"${TARNWICK_PLACE_SAMPLE}\"
    COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
