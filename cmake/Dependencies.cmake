# Every outside library Merova builds on, found once for the whole tree.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Network Gui Pdf Concurrent DBus Test)
# The screens: widgets, artwork, printing and the voice monitor's audio.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg SvgWidgets PrintSupport Multimedia)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBTIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(LIBHEIF REQUIRED IMPORTED_TARGET libheif)
# QR codes drawn by the UI kit.
pkg_check_modules(LIBQRENCODE REQUIRED IMPORTED_TARGET libqrencode)

if(MEROVA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(MEROVA_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
