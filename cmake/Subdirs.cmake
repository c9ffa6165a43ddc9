# Folders named in DIGSITE_SKIP_DIRS (paths from the repository root) are left out of the build.
set(DIGSITE_SKIP_DIRS "" CACHE STRING "Folders to leave out of the build")

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order.
function(digsite_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        file(RELATIVE_PATH rel ${DIGSITE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR}/${child})
        if(rel IN_LIST DIGSITE_SKIP_DIRS)
            continue()
        endif()
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
