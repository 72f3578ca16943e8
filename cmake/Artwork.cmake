# Turns SVG sources into icon, cursor and bitmap resources. The pressed and disabled looks of a button are
# derived here, so that each picture is drawn once.

set(states normal pressed disabled)
set(face_normal "#f3f4f6")
set(face_pressed "#c4dcf8")
set(face_disabled "#e2e4e8")
set(look_disabled [[opacity=".38" filter="grayscale(1)"]])
set(suffix_pressed P)
set(suffix_disabled D)

# The pointing part of a cursor, and its hot spot.
set(pointer_cross "M8 1h1v6H8zM8 10h1v6H8zM1 8h6v1H1zM10 8h6v1h-6zM8 8h1v1H8z")
set(hot_spot_cross 8)
set(pointer_arrow "M1 1v15l4-4h7z")
set(hot_spot_arrow 1)

function(read_source result path)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} text)
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# Writes <stem>.svg: the frame, filled in with a glyph, the look of a state and the caller's variables.
function(compose stem frame glyph_name state)
    if(glyph_name)
        read_source(glyph glyphs/${glyph_name}.svg)
    endif()
    set(face ${face_${state}})
    set(look ${look_${state}})
    read_source(template frames/${frame}.svg.in)
    file(CONFIGURE OUTPUT ${stem}.svg CONTENT "${template}" @ONLY)
endfunction()

# add_resource(<name> <type> <file> <arguments of add_custom_command that make the file>...)
function(add_resource name type file)
    add_custom_command(OUTPUT ${file} ${ARGN} VERBATIM)
    set(path ${CMAKE_CURRENT_BINARY_DIR}/${file})
    set_property(DIRECTORY APPEND PROPERTY RESOURCE_FILES ${path})
    set_property(DIRECTORY APPEND_STRING PROPERTY RESOURCE_SCRIPT "${name} ${type} \"${path}\"\n")
endfunction()

function(add_icon_or_cursor name type file)
    add_resource(${name} ${type} ${file} DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.svg
                 COMMAND rsvg-convert ${name}.svg -o ${name}.png
                 COMMAND icotool --create --bit-depth=32 ${ARGN} ${name}.png -o ${file})
endfunction()

function(add_program_icon name source)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    foreach(size 16 24 32 48 64)
        list(APPEND rasterise COMMAND rsvg-convert -w ${size} ${source} -o ${name}${size}.png)
        list(APPEND pictures ${name}${size}.png)
    endforeach()
    add_resource(${name} ICON ${name}.ico DEPENDS ${source} ${rasterise}
                 COMMAND icotool --create --bit-depth=32 ${pictures} -o ${name}.ico)
endfunction()

# The icons <name>, <name>P and <name>D.
function(add_button name frame glyph_name)
    set(look_pressed [[transform="translate(1 1)"]])
    foreach(state ${states})
        set(icon ${name}${suffix_${state}})
        compose(${icon} ${frame} ${glyph_name} ${state})
        add_icon_or_cursor(${icon} ICON ${icon}.ico)
    endforeach()
endfunction()

# add_cursor(<name> cross|arrow [<glyph>])
function(add_cursor name kind)
    set(pointer ${pointer_${kind}})
    compose(${name} cursor "${ARGN}" normal)
    add_icon_or_cursor(${name} CURSOR ${name}.cur
                       --cursor --hotspot-x=${hot_spot_${kind}} --hotspot-y=${hot_spot_${kind}})
endfunction()

# A bitmap with the three states of a button from top to bottom.
function(add_bitmap_button name frame glyph_name)
    foreach(state ${states})
        set(stem ${name}_${state})
        compose(${stem} ${frame} "${glyph_name}" ${state})
        list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/${stem}.svg)
        list(APPEND rasterise COMMAND rsvg-convert ${stem}.svg | pngtopnm > ${stem}.pnm)
        list(APPEND pictures ${stem}.pnm)
    endforeach()
    add_resource(${name} BITMAP ${name}.bmp DEPENDS ${sources} ${rasterise}
                 COMMAND pnmcat -topbottom ${pictures} | ppmtobmp -quiet -bpp=24 > ${name}.bmp)
endfunction()

function(add_page_button name glyph_name width glyph_size)
    add_bitmap_button(${name} page_button ${glyph_name})
endfunction()

# add_marker_buttons(<prefix> <fill> <size in pixels>...): <prefix>1BM, <prefix>2BM and so on.
function(add_marker_buttons prefix fill)
    set(number 0)
    foreach(size ${ARGN})
        math(EXPR number "${number} + 1")
        math(EXPR corner "12 - ${size} / 2")
        math(EXPR inner "${size} - 1")
        add_bitmap_button(${prefix}${number}BM marker_button "")
    endforeach()
endfunction()

# Adds all the resources of this folder to a target.
function(link_artwork target)
    get_property(files DIRECTORY PROPERTY RESOURCE_FILES)
    get_property(text DIRECTORY PROPERTY RESOURCE_SCRIPT)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/artwork.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "${text}" @ONLY)

    add_custom_target(${target}_artwork DEPENDS ${files})
    add_dependencies(${target} ${target}_artwork)
    target_sources(${target} PRIVATE ${script})
    set_source_files_properties(${script} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()
