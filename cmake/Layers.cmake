# A folder is a target: these functions build one from whatever the folder holds.

function(find_files result folder)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# add_dll(<folder> [<library it imports>...]): <folder>.dll, exporting what <folder>.def lists.
# Other targets import it by linking <folder>.
function(add_dll name)
    find_files(sources ${name} *.cpp *.rc *.def)
    add_library(${name} INTERFACE)
    add_library(${name}_dll SHARED ${sources})
    set_target_properties(${name}_dll PROPERTIES OUTPUT_NAME ${name})
    string(TOUPPER ${name} upper)
    target_compile_definitions(${name}_dll PRIVATE BUILDING_${upper})
    target_link_libraries(${name}_dll PRIVATE ${ARGN})

    # Against the DLL itself: only then can the 32-bit linker match a call to Name@8 with the export Name.
    target_link_libraries(${name} INTERFACE $<TARGET_FILE:${name}_dll>)
    add_dependencies(${name} ${name}_dll)
endfunction()

# add_layer(<folder under lvdesk> [<layer it stands on>...]): a static library. The folder's resource
# scripts join lvdesk_resources, because a linker never takes resources out of a static library.
function(add_layer name)
    find_files(sources lvdesk/${name} *.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})

    find_files(scripts lvdesk/${name} *.rc)
    set_property(GLOBAL APPEND PROPERTY LAYER_SCRIPTS ${scripts})
endfunction()

# Compiles the resource scripts of all layers as one, because GNU ld crashes when it merges a block of strings
# from three objects. Each is preprocessed by itself first, so that its ids stay its own.
function(join_layer_scripts target)
    get_property(scripts GLOBAL PROPERTY LAYER_SCRIPTS)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/scripts)
    foreach(script ${scripts})
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${script})
        string(REPLACE / _ name ${name})
        set(part ${PROJECT_BINARY_DIR}/scripts/${name}.i)
        add_custom_command(OUTPUT ${part} DEPENDS ${script} DEPFILE ${part}.d VERBATIM
                           COMMAND ${CMAKE_CXX_COMPILER} -E -xc -DRC_INVOKED -I${PROJECT_SOURCE_DIR}
                                   -MD -MF ${part}.d -MT ${part} ${script} -o ${part})
        list(APPEND parts ${part})
    endforeach()

    set(joined ${PROJECT_BINARY_DIR}/scripts/lvdesk.rc)
    file(GLOB_RECURSE manifests ${PROJECT_SOURCE_DIR}/lvdesk/*.manifest)
    add_custom_command(OUTPUT ${joined} DEPENDS ${parts} ${manifests} VERBATIM
                       COMMAND ${CMAKE_COMMAND} -E cat ${parts} > ${joined})
    target_sources(${target} PRIVATE ${joined})
endfunction()
