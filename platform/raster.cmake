# Rasterisers without Qt: arcs, ellipses and text. The text comes from a
# table that bake_glyphs renders with Qt from the installed fonts at build
# time. A cross build (the browser) cannot run a tool it builds itself, so
# it names a host build of bake_glyphs in PLANETEN_GLYPH_BAKER.
set(PLANETEN_GLYPH_BAKER "" CACHE FILEPATH "A bake_glyphs built for the host, used instead of building one")

if(PLANETEN_GLYPH_BAKER)
    if(NOT EXISTS "${PLANETEN_GLYPH_BAKER}")
        message(FATAL_ERROR "PLANETEN_GLYPH_BAKER: no such file: ${PLANETEN_GLYPH_BAKER}")
    endif()
    set(PLANETEN_BAKER_COMMAND "${PLANETEN_GLYPH_BAKER}")
elseif(NOT PLANETEN_QT)
    message(FATAL_ERROR "Without Qt the glyph table needs PLANETEN_GLYPH_BAKER: a bake_glyphs from a desktop build")
else()
    add_executable(bake_glyphs
        ${CMAKE_CURRENT_LIST_DIR}/glyphs/BakeGlyphs.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Cp1252.cpp
        ${CMAKE_CURRENT_LIST_DIR}/qt/Fonts.cpp
    )
    target_include_directories(bake_glyphs PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(bake_glyphs PRIVATE ${PLANETEN_WARNINGS})
    target_link_libraries(bake_glyphs PRIVATE Qt6::Gui)
    set(PLANETEN_BAKER_COMMAND bake_glyphs)
endif()

set(PLANETEN_GLYPH_TABLE ${CMAKE_BINARY_DIR}/generated/GlyphTable.cpp)
add_custom_command(
    OUTPUT ${PLANETEN_GLYPH_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${PLANETEN_BAKER_COMMAND} ${PLANETEN_GLYPH_TABLE}
    DEPENDS ${PLANETEN_BAKER_COMMAND}
    COMMENT "Baking the glyph table"
    VERBATIM
)

add_library(raster STATIC
    ${CMAKE_CURRENT_LIST_DIR}/EllipseRaster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlyphText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogFont.cpp
    ${PLANETEN_GLYPH_TABLE}
)
target_include_directories(raster PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(raster PRIVATE ${PLANETEN_WARNINGS})
