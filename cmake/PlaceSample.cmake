# Puts the bundled sample data into a program folder that holds no game data yet. A folder with
# any table file, or with anything in its map or dat folder, is the user's own: it is left exactly
# as it is. Even in a folder without data no file that is already there is replaced.
#
#   cmake -DSAMPLE=<sample data folder> -DDEST=<program folder> -P PlaceSample.cmake
#
# Used by the build (the folder ./run.sh starts from) and by the install.
cmake_minimum_required(VERSION 3.25)

if(NOT SAMPLE OR NOT DEST)
  message(FATAL_ERROR "PlaceSample.cmake needs -DSAMPLE=<folder> and -DDEST=<folder>")
endif()

# The program finds its files ignoring ASCII case where the exact name is missing, so a
# "datatable.ini" is a table too.
set(has_data FALSE)
file(GLOB entries LIST_DIRECTORIES TRUE RELATIVE "${DEST}" "${DEST}/*")
foreach(entry IN LISTS entries)
  string(TOLOWER "${entry}" name)
  if(name STREQUAL "datatable.ini" OR name STREQUAL "mobtable.ini" OR name STREQUAL "itemtable.ini")
    set(has_data TRUE)
  elseif((name STREQUAL "map" OR name STREQUAL "dat") AND IS_DIRECTORY "${DEST}/${entry}")
    file(GLOB inside "${DEST}/${entry}/*")
    if(inside)
      set(has_data TRUE)
    endif()
  endif()
endforeach()

if(has_data)
  message(STATUS "${DEST} holds game data: left as it is, no sample added")
  return()
endif()

message(STATUS "Adding the sample data to ${DEST}")
file(GLOB_RECURSE sample_files RELATIVE "${SAMPLE}" "${SAMPLE}/*")
foreach(file IN LISTS sample_files)
  if(NOT EXISTS "${DEST}/${file}" AND NOT IS_SYMLINK "${DEST}/${file}")
    get_filename_component(dir "${DEST}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SAMPLE}/${file}" "${DEST}/${file}")
  endif()
endforeach()
