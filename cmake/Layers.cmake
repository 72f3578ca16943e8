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
    if(NOT sources MATCHES "\\.cpp") # BOOTSTRAP
        return() # BOOTSTRAP
    endif() # BOOTSTRAP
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
    if(NOT sources) # BOOTSTRAP
        add_library(${name} INTERFACE) # BOOTSTRAP
        target_link_libraries(${name} INTERFACE ${ARGN}) # BOOTSTRAP
        return() # BOOTSTRAP
    endif() # BOOTSTRAP
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})

    find_files(scripts lvdesk/${name} *.rc)
    target_sources(lvdesk_resources PRIVATE ${scripts})
endfunction()
