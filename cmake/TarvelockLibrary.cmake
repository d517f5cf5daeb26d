# Every library takes the sources of its own folders; a file added there is part of it. Headers
# are listed too, so that moc sees a Q_OBJECT class that has no source file of its own.
function(tarvelock_sources out)
    set(found)
    foreach(dir IN LISTS ARGN)
        file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND found ${files})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
