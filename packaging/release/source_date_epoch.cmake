# Writes the time every time stamp of the release takes, in seconds since 1970: SOURCE_DATE_EPOCH
# when the builder sets it, else the time of the commit that is checked out. Run at every build;
# the file is rewritten only when the time changes, so that nothing is relinked or repacked else.
#
#   cmake -DSOURCE_DIR=<source tree> -DOUTPUT=<file> -P source_date_epoch.cmake
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(NOT GIT_FOUND)
    message(FATAL_ERROR "git is missing: set SOURCE_DATE_EPOCH to the time the release is dated")
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is no git checkout: set SOURCE_DATE_EPOCH to the time the release is dated")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the release's time is not a number of seconds: '${epoch}'")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${epoch}\n")
