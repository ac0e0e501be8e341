# Every outside library comes from Debian through pkg-config; each becomes an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

macro(vorn_pkg target module)
    pkg_check_modules(${target} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(Vorn::${target} ALIAS PkgConfig::${target})
endmacro()

vorn_pkg(zlib zlib)
vorn_pkg(minizip minizip)
vorn_pkg(tinyxml tinyxml)
vorn_pkg(sqlite3 sqlite3)
vorn_pkg(lua lua5.2)
vorn_pkg(sdl2 sdl2)
vorn_pkg(epoxy epoxy)
vorn_pkg(freetype freetype2)
vorn_pkg(fontconfig fontconfig)
vorn_pkg(faudio FAudio)
vorn_pkg(avformat libavformat)
vorn_pkg(avcodec libavcodec)
vorn_pkg(avutil libavutil)
vorn_pkg(swscale libswscale)
vorn_pkg(swresample libswresample)
vorn_pkg(bullet bullet)
vorn_pkg(enet libenet)
vorn_pkg(curl libcurl)
vorn_pkg(sodium libsodium)
vorn_pkg(png libpng)
vorn_pkg(jpeg libjpeg)

# TinyXML is used through its STL interface everywhere.
set_property(TARGET PkgConfig::tinyxml APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)

# luabind 0.9.1 from Debian is built against Lua 5.2 and links only in its C++11 form.
find_library(VORN_LUABIND_LIB luabind REQUIRED)
add_library(vorn_luabind INTERFACE)
target_link_libraries(vorn_luabind INTERFACE ${VORN_LUABIND_LIB} Vorn::lua)
target_compile_definitions(vorn_luabind INTERFACE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
add_library(Vorn::luabind ALIAS vorn_luabind)
# luabind builds its objects inside Lua userdata, which Lua aligns to 8 bytes; its object_rep
# asks for 16, so the sanitizer's alignment check is off where luabind's headers compile.
if(VORN_SANITIZE)
    target_compile_options(vorn_luabind INTERFACE -fno-sanitize=alignment)
endif()

# stb is header-only from libstb-dev.
add_library(vorn_stb INTERFACE)
target_include_directories(vorn_stb SYSTEM INTERFACE /usr/include/stb)
add_library(Vorn::stb ALIAS vorn_stb)

if(VORN_TESTS AND NOT VORN_FUZZ)
    find_package(GTest REQUIRED)
endif()
if(VORN_BENCH AND NOT VORN_FUZZ AND NOT VORN_SANITIZE)
    find_package(benchmark REQUIRED)
endif()
