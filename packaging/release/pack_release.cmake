# Packs the release from built programs: velmo-<version>-win64.zip (velmo.scr, the zzz folder
# with the demo pictures, readme-ja.txt) and, when MAKENSIS is given, the setup program
# velmo-<version>-setup.exe from the same staged files. Both are the same byte for byte whenever
# their inputs are: every time stamp is the one of EPOCH_FILE, entries go in a fixed order.
# With SIGN_CERT and SIGN_KEY the programs are signed (sign-pe) before they are packed, and the
# setup program and its uninstaller as makensis writes them.
#
#   cmake -DSCREEN_SAVER=velmo.scr -DLAUNCHER=velmo-settings.exe -DPICTURE_FOLDER=<demo/zzz>
#         -DREADME=<readme-ja.txt> -DVERSION=x.y.z -DEPOCH_FILE=<file> -DOUTPUT_DIR=<dist>
#         -DPYTHON=<python3> [-DMAKENSIS=<makensis> -DICON=<velmo.ico>]
#         [-DSIGN_CERT=<cert> -DSIGN_KEY=<key> [-DSIGN_KEY_PASSWORD_FILE=<file>]
#          [-DSIGN_TIMESTAMP_URL=<url>]] -P pack_release.cmake
cmake_minimum_required(VERSION 3.25)
set(release_dir "${CMAKE_CURRENT_LIST_DIR}")
set(setup_dir "${release_dir}/../setup")
foreach(required SCREEN_SAVER LAUNCHER PICTURE_FOLDER README VERSION EPOCH_FILE OUTPUT_DIR PYTHON)
  if(NOT ${required})
    message(FATAL_ERROR "pack_release.cmake needs -D${required}=...")
  endif()
endforeach()

set(sign NO)
if(SIGN_CERT OR SIGN_KEY)
  if(NOT SIGN_CERT OR NOT SIGN_KEY)
    message(FATAL_ERROR "signing needs both a certificate (VELMO_SIGN_CERT) and its key (VELMO_SIGN_KEY)")
  endif()
  set(sign YES)
  set(sign_environment VELMO_SIGN_CERT=${SIGN_CERT} VELMO_SIGN_KEY=${SIGN_KEY}
      VELMO_SIGN_KEY_PASSWORD_FILE=${SIGN_KEY_PASSWORD_FILE} VELMO_SIGN_TIMESTAMP_URL=${SIGN_TIMESTAMP_URL})
endif()

# run(WHAT COMMAND...): one step, which stops the packing when it fails.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status})")
  endif()
endfunction()

function(sign_program program)
  run("signing ${program}" "${CMAKE_COMMAND}" -E env ${sign_environment} "${release_dir}/sign-pe" "${program}")
endfunction()

file(READ "${EPOCH_FILE}" epoch)
string(STRIP "${epoch}" epoch)

set(name "velmo-${VERSION}")
set(stage "${OUTPUT_DIR}/${name}")
set(setup_stage "${OUTPUT_DIR}/setup-files")
set(zip "${OUTPUT_DIR}/${name}-win64.zip")
set(setup "${OUTPUT_DIR}/${name}-setup.exe")
file(REMOVE_RECURSE "${stage}" "${setup_stage}" "${zip}" "${setup}")
file(MAKE_DIRECTORY "${stage}/zzz" "${setup_stage}")

file(COPY "${SCREEN_SAVER}" DESTINATION "${stage}")
file(COPY "${LAUNCHER}" DESTINATION "${setup_stage}")
file(GLOB pictures LIST_DIRECTORIES false "${PICTURE_FOLDER}/*")
if(NOT pictures)
  message(FATAL_ERROR "no demo pictures in ${PICTURE_FOLDER}")
endif()
file(COPY ${pictures} DESTINATION "${stage}/zzz")
# The read-me names the release's own files; its bytes stay as they are, CR LF line ends included
# (CMake's own file writing would drop each CR).
execute_process(COMMAND sed "s/@VERSION@/${VERSION}/g" "${README}" OUTPUT_FILE "${stage}/readme-ja.txt"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "writing readme-ja.txt failed (${status})")
endif()

get_filename_component(screen_saver_name "${SCREEN_SAVER}" NAME)
get_filename_component(launcher_name "${LAUNCHER}" NAME)
if(sign)
  sign_program("${stage}/${screen_saver_name}")
  sign_program("${setup_stage}/${launcher_name}")
endif()

# The setup program keeps each file's time and installs it with it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${stage}/*" "${setup_stage}/*")
run("dating the staged files" touch --no-dereference --date=@${epoch} "${stage}" "${setup_stage}" ${staged})

run("packing ${zip}" "${PYTHON}" "${release_dir}/make_zip.py" --epoch "${epoch}" --base "${OUTPUT_DIR}"
    --folder "${name}" --output "${zip}")

if(NOT MAKENSIS)
  return()
endif()
set(picture_list "${OUTPUT_DIR}/pictures.nsh")
run("listing the demo pictures" "${CMAKE_COMMAND}" -DPICTURE_FOLDER=${stage}/zzz -DOUTPUT=${picture_list}
    -P "${setup_dir}/picture_list.cmake")
set(signing_defines)
if(sign)
  set(signing_defines "-DSIGN_SCRIPT=${release_dir}/sign-pe")
endif()
run("building ${setup}" "${CMAKE_COMMAND}" -E env ${sign_environment}
    "${MAKENSIS}" -V2 -WX -INPUTCHARSET UTF8 "-DVERSION=${VERSION}" "-DSTAGE=${stage}"
    "-DLAUNCHER=${setup_stage}/${launcher_name}" "-DPICTURES=${picture_list}" "-DICON=${ICON}"
    "-DOUTFILE=${setup}" ${signing_defines} "${setup_dir}/velmo-setup.nsi")
