# tavisu_add_child_folders([EXCEPT name ...]): add_subdirectory for every folder beside the
# calling CMakeLists.txt that has a CMakeLists.txt of its own, so a new area needs no edit here.
function(tavisu_add_child_folders)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    get_filename_component(name ${child} NAME)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT name IN_LIST ARG_EXCEPT)
      add_subdirectory(${name})
    endif()
  endforeach()
endfunction()
