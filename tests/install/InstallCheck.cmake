# cmake -DBUILD_DIR= -DSOURCE_DIR= -DSCRIPT= [-DSTRINGS=] [-DCHECK_PATHS=OFF] -P InstallCheck.cmake
# Installs the build into a fresh prefix under the temporary directory, runs the installed
# binary headless from a folder that is neither the prefix nor a checkout, and looks through
# its text for the paths of the source and build folders.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temp "$ENV{TMPDIR}")
else()
  set(temp "/tmp")
endif()
string(RANDOM LENGTH 10 tag)
set(root "${temp}/tavisu-install-${tag}")
set(prefix "${root}/prefix")
file(MAKE_DIRECTORY "${root}/elsewhere")

function(fail message)
  file(REMOVE_RECURSE "${root}")
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  fail("cmake --install failed (${code}): ${errors}")
endif()
foreach(part bin/tavisu share/tavisu/Resources share/tavisu/host/prd/version-master.json
             share/applications/tavisu.desktop share/pixmaps/tavisu.png)
  if(NOT EXISTS "${prefix}/${part}")
    fail("the install lacks ${part}")
  endif()
endforeach()

# No --resources and no --file-host: the binary must find both from its own place.
execute_process(COMMAND "${prefix}/bin/tavisu" --headless --script "${SCRIPT}" --data-dir "${root}/data"
                WORKING_DIRECTORY "${root}/elsewhere" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  fail("the installed game failed from ${root}/elsewhere (exit ${code}):\n${out}")
endif()

if(DEFINED CHECK_PATHS AND NOT CHECK_PATHS)
  file(REMOVE_RECURSE "${root}")
  return()
endif()
if(STRINGS)
  execute_process(COMMAND "${STRINGS}" -a "${prefix}/bin/tavisu" OUTPUT_VARIABLE text)
else()
  file(STRINGS "${prefix}/bin/tavisu" text)
endif()
foreach(path "${SOURCE_DIR}" "${BUILD_DIR}")
  string(FIND "${text}" "${path}" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${text}" ${at} 160 context)
    fail("the installed binary holds the build machine's path ${path}: ...${context}")
  endif()
endforeach()
file(REMOVE_RECURSE "${root}")
