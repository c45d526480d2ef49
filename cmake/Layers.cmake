# The program's layers: one static library per folder, each seeing and linking
# only the folders below it that docs/ARCHITECTURE.md allows.
#
# No include path of a layer holds the source root. A layer's include path is
# one folder of its own under the build tree, its view: for each folder the
# layer may include, one forwarding header per header of that folder, and
# nothing else. "core/FormState.h" thus resolves in core's view and in the
# views above it, and an include of "app/frmQuorvel.h" from core/ finds no
# file: the build fails. (A quoted include is first looked up beside the
# including file; a layer's own folder holds only its own headers, and the
# include scan refuses a path that climbs out of it with "..".) Every header
# is also compiled on its own in its layer's view, so a header that no source
# of its layer includes is held to the same rule.

set(LINDMOOR_VIEWS ${CMAKE_BINARY_DIR}/layer-views)
set(LINDMOOR_HEADER_CHECKS ${CMAKE_BINARY_DIR}/layer-header-checks)
# The program's folders, in the order of the layers from the bottom.
set(LINDMOOR_FOLDERS platform/ado platform/forms core links update insert check prepare app)

# lindmoor_view(<name> <folder>...): writes the view <name> that shows the
# headers of exactly these folders; sets <name>_VIEW to its path.
function(lindmoor_view name)
    set(view ${LINDMOOR_VIEWS}/${name})
    set(wanted)
    foreach(folder ${ARGN})
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
        foreach(header ${headers})
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
            list(APPEND wanted ${view}/${rel})
            # Written only when its text changes, so that a new configure
            # rebuilds nothing.
            file(CONFIGURE OUTPUT ${view}/${rel}
                CONTENT "// Generated: ${rel} as the layer ${name} sees it.\n#include \"${header}\"\n" @ONLY)
        endforeach()
    endforeach()
    # A header that went, or a folder no longer seen, leaves nothing behind.
    file(GLOB_RECURSE present ${view}/*)
    foreach(file ${present})
        if(NOT file IN_LIST wanted)
            file(REMOVE ${file})
        endif()
    endforeach()
    set(${name}_VIEW ${view} PARENT_SCOPE)
endfunction()

# lindmoor_layer(<target> FOLDER <folder> SEES <folders> LINKS <libraries>):
# the static library of one folder. It sees its own folder and SEES, and links
# LINKS (its PUBLIC link interface: the layers and the outside libraries it
# uses).
function(lindmoor_layer target)
    cmake_parse_arguments(L "" "FOLDER" "SEES;LINKS" ${ARGN})
    lindmoor_view(${target} ${L_FOLDER} ${L_SEES})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_FOLDER}/*.cpp)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_FOLDER}/*.h)
    set(checks)
    foreach(header ${headers})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
        string(MAKE_C_IDENTIFIER ${rel} id)
        set(check ${LINDMOOR_HEADER_CHECKS}/${target}/${id}.cpp)
        file(CONFIGURE OUTPUT ${check}
            CONTENT "// Generated: ${rel} compiles on its own.\n#include \"${rel}\"\n" @ONLY)
        list(APPEND checks ${check})
    endforeach()
    add_library(${target} STATIC ${sources} ${checks})
    target_include_directories(${target} PRIVATE ${${target}_VIEW})
    # A text the program joins with + is built in one piece, each part copied
    # once.
    target_compile_definitions(${target} PRIVATE QT_USE_QSTRINGBUILDER)
    target_link_libraries(${target} PUBLIC ${L_LINKS})
    set_property(TARGET ${target} PROPERTY LINDMOOR_VIEW ${${target}_VIEW})
    set(${target}_VIEW ${${target}_VIEW} PARENT_SCOPE)
endfunction()

# lindmoor_layer_probe(<name> LAYER <target> SOURCE <file> [REFUSES <header>]):
# a test that compiles the file as a source of the layer would be compiled.
# With REFUSES it passes when the compiler refuses the file because it finds
# no such header (the include against the layers); without, when the file
# compiles.
function(lindmoor_layer_probe name)
    cmake_parse_arguments(P "" "LAYER;SOURCE;REFUSES" "" ${ARGN})
    get_property(view TARGET ${P_LAYER} PROPERTY LINDMOOR_VIEW)
    get_property(links TARGET ${P_LAYER} PROPERTY INTERFACE_LINK_LIBRARIES)
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${P_SOURCE})
    target_include_directories(layer_probe_${name} PRIVATE ${view})
    target_link_libraries(layer_probe_${name} PRIVATE ${links})
    # Not a source of the program: no tool that reads the compile commands
    # takes it for one.
    set_target_properties(layer_probe_${name} PROPERTIES AUTOMOC OFF
        EXPORT_COMPILE_COMMANDS OFF)
    add_test(NAME layers.${name}
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK layer_probes)
    if(P_REFUSES)
        string(REGEX REPLACE "([.+])" "\\\\\\1" header "${P_REFUSES}")
        # GCC's words, or Clang's.
        set_tests_properties(layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION
            "${header}: No such file or directory|'${header}' file not found")
    endif()
endfunction()

# The include scan: no include of the program's folders or their sub-folders
# climbs out of its folder ("..") or names an absolute path or a macro, and no
# folder below the window's includes a header of Qt's widget or GUI modules by
# its module path (the plain names of their headers are not found there at
# all). It runs with every build in which a source changed.
function(lindmoor_include_scan)
    set(files)
    foreach(folder ${LINDMOOR_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
        list(APPEND files ${found})
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/layer-include-scan.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} "-DFOLDERS=${LINDMOOR_FOLDERS}"
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/IncludeScan.cmake
        DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/IncludeScan.cmake
        COMMENT "Scanning the includes of the layers"
        VERBATIM)
    add_custom_target(lindmoor_include_scan ALL DEPENDS ${stamp})
endfunction()
