# Writes the NSIS include that names the demo pictures of a staged release folder, in the order
# the settings file lists them, so that the setup program installs, lists and removes exactly the
# files the zip holds.
#
#   cmake -DPICTURE_FOLDER=<stage>/zzz -DOUTPUT=<file.nsh> -P picture_list.cmake
file(GLOB pictures RELATIVE ${PICTURE_FOLDER} ${PICTURE_FOLDER}/*)
list(SORT pictures)
if(NOT pictures)
  message(FATAL_ERROR "no demo pictures in ${PICTURE_FOLDER}")
endif()
set(text "; Made by picture_list.cmake from ${PICTURE_FOLDER}.\n!macro VelmoForEachPicture MACRO\n")
set(index 0)
foreach(picture IN LISTS pictures)
  # The name goes into NSIS strings and the settings file unquoted.
  if(NOT picture MATCHES "^[A-Za-z0-9_.-]+$")
    message(FATAL_ERROR "demo picture name not plain: ${picture}")
  endif()
  string(APPEND text "  !insertmacro `\${MACRO}` ${index} \"${picture}\"\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "!macroend\n!define VELMO_PICTURE_COUNT ${index}\n")
file(WRITE ${OUTPUT} "${text}")
