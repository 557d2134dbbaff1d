# Values fixed at build time. Secrets and vendor addresses live here, never in code.
set(TANDREL_AES_KEY "TandrelMediaKeyA" CACHE STRING "AES-128 key text of protected values (16 ASCII letters)")
set(TANDREL_AES_IV "TandrelMediaIvBb" CACHE STRING "AES-128 IV text of protected values (16 ASCII letters)")
set(TANDREL_SIGN_PREFIX "tandrel" CACHE STRING "Vendor request signature prefix (7 lower-case letters)")
set(TANDREL_VENDOR_BASE_URL "https://api.tandrel.example/api/v1/" CACHE STRING "Vendor service base address")
set(TANDREL_HOMEPAGE_URL "https://tandrel.example/" CACHE STRING "Vendor homepage address")
set(TANDREL_PRIVACY_URL_ZH "https://tandrel.example/privacy_zh.html" CACHE STRING "Privacy page (Chinese)")
set(TANDREL_PRIVACY_URL_EN "https://tandrel.example/privacy_en.html" CACHE STRING "Privacy page (English)")
set(TANDREL_SAMPLE_COVER_BASE_URL "https://tandrel.example/covers/" CACHE STRING "Sample-cover base address")
set(TANDREL_BUILD_NUMBER "1" CACHE STRING "Application build number")

foreach(v TANDREL_AES_KEY TANDREL_AES_IV)
  string(LENGTH "${${v}}" _len)
  if(NOT _len EQUAL 16)
    message(FATAL_ERROR "${v} must be exactly 16 characters")
  endif()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
