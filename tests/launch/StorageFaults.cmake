# The game binary over one data directory, start after start, with the faults a phone's storage
# has. MODE:
#   full_disk   progress, then a start that cannot write any file (RLIMIT_FSIZE 0): the title
#   read_only   progress, then a start in a data directory it may not write: the title
#   stale_map   a stage's stored map damaged; playing it marks the master data stale and the
#               next start downloads it again, after which the stage plays its map
# Needs TAVISU, CORRUPT, DATA, RESOURCES, SOURCE_DIR.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(scripts ${DATA}-scripts)
file(MAKE_DIRECTORY ${scripts})

# run(NAME TEXT [PREFIX command...]): the binary on TEXT; fails the test unless it exits 0.
# Its output is left in run_output.
function(run name text)
  file(WRITE ${scripts}/${name}.script "${text}")
  execute_process(COMMAND ${ARGN} ${TAVISU} --headless --script ${scripts}/${name}.script --data-dir ${DATA}
                          --resources ${RESOURCES}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(run_output "${out}" PARENT_SCOPE)
  if(NOT code EQUAL 0)
    message("${out}")
    message(FATAL_ERROR "${name} failed (exit ${code})")
  endif()
endfunction()

set(stage_select "until scene TitleScene\nframes 5\nad close\ntap //button_start\nwait 1.5\nexpect scene StageSelectScene\n")
set(first_start "until scene TitleScene\nquit\n")

if(MODE STREQUAL "full_disk" OR MODE STREQUAL "read_only")
  run(progress "play ${SOURCE_DIR}/content/solutions/stage_01.script whole\nquit\n")
  set(check "${stage_select}expect cleared stage 1\nquit\n")
  if(MODE STREQUAL "full_disk")
    run(full "${check}" sh -c "trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\"")
  else()
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(CHMOD ${DATA} PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    if(uid STREQUAL "0")
      # Root writes anywhere: the start runs as nobody, for whom the directory is read-only.
      run(read_only "${check}" setpriv --reuid=65534 --regid=65534 --clear-groups)
    else()
      run(read_only "${check}")
    endif()
    file(CHMOD ${DATA} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  if(run_output MATCHES "データを保存できませんでした|通信に失敗しました")
    message(FATAL_ERROR "an unchanged version showed a failure:\n${run_output}")
  endif()
elseif(MODE STREQUAL "stale_map")
  run(first "${first_start}")
  execute_process(COMMAND ${CORRUPT} ${DATA} 1 RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the stage map could not be damaged")
  endif()
  set(play_stage_1 "${stage_select}tap //page_view//stage_0//button_yet\nwait 2\nexpect scene GameScene\nquit\n")
  run(damaged "${play_stage_1}")
  if(NOT run_output MATCHES "stored master data is stale")
    message(FATAL_ERROR "the damaged map did not mark the master data stale:\n${run_output}")
  endif()
  run(repaired "${play_stage_1}")
  if(NOT run_output MATCHES "downloading the game-master document")
    message(FATAL_ERROR "the next start did not download the master data again:\n${run_output}")
  endif()
  if(run_output MATCHES "has no readable map")
    message(FATAL_ERROR "stage 1 still has no map after the download:\n${run_output}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
