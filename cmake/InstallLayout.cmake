# libApp and the engine library are the program's own, not a public ABI: they install into a
# folder of their own, which the program finds through its RUNPATH ($ORIGIN/../<libdir>).
include(GNUInstallDirs)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/tandrel")
else()
  set(CMAKE_INSTALL_LIBDIR "lib/tandrel")
endif()
# Packaging reuses what the build dir already holds; an install must not rebuild every suite.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
