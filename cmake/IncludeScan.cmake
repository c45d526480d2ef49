# cmake -DROOT=<source root> -DFOLDERS=<folder;...> [-DSTAMP=<file>] -P IncludeScan.cmake
#
# Fails, naming each offending line, when an include of a file in the folders
# (their sub-folders included) climbs out of its folder (".."), names an
# absolute path, names its file through a macro (which the scan cannot read),
# or, in a folder below the window's (all but platform/forms and app), names a
# header of Qt's widget or GUI modules by its module path (<QtWidgets/...>,
# <QtGui/...>).
cmake_minimum_required(VERSION 3.25)
set(widget_folders platform/forms app)
set(refused)
foreach(folder ${FOLDERS})
    file(GLOB_RECURSE files ${ROOT}/${folder}/*)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            set(why)
            if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
                set(path "${CMAKE_MATCH_1}")
                if(path MATCHES "(^|/)\\.\\.(/|$)")
                    set(why "climbs out of its folder")
                elseif(IS_ABSOLUTE "${path}")
                    set(why "names an absolute path")
                elseif(NOT folder IN_LIST widget_folders AND path MATCHES "^Qt(Widgets|Gui)/")
                    set(why "includes a widget or GUI header below the window's layer")
                endif()
            else()
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" path "${line}")
                set(why "names its file through a macro")
            endif()
            if(why)
                file(RELATIVE_PATH rel ${ROOT} ${file})
                list(APPEND refused "${rel}: #include of \"${path}\" ${why}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(refused)
    list(JOIN refused "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
