# Every library takes the sources of its own folders; a file added there is part of it.
function(tarvelock_sources out)
    set(found)
    foreach(dir IN LISTS ARGN)
        file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND found ${files})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
