# The release package of a Windows release build, made with every build:
# Wexmor-<version>-win32.zip, holding Wexmor.exe, ReadMe.txt (the user guide)
# and LICENSE.txt, both texts with CRLF line ends for Notepad, and SHA256SUMS
# beside it. scripts/make-zip makes the zip reproducible, its entries dated
# by scripts/source-date-epoch.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WEXMOR_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH
    "Where the release package and its SHA256SUMS are written")
set(WEXMOR_PACKAGE_ZIP ${WEXMOR_DIST_DIR}/Wexmor-${PROJECT_VERSION}-win32.zip)
set(WEXMOR_PACKAGE_SUMS ${WEXMOR_DIST_DIR}/SHA256SUMS)

# The guide gives the home page's address. It is written once, in the header
# that the program and its version information read; configure runs again
# when the header changes.
set(wexmor_home_page_header ${PROJECT_SOURCE_DIR}/app/resources/home_page.h)
file(STRINGS ${wexmor_home_page_header} wexmor_home_page_define REGEX "^#define WEXMOR_HOME_PAGE ")
if(NOT wexmor_home_page_define MATCHES "^#define WEXMOR_HOME_PAGE \"([^\"\\]+)\"$")
  message(FATAL_ERROR "${wexmor_home_page_header} does not define WEXMOR_HOME_PAGE as one plain string")
endif()
set(WEXMOR_HOME_PAGE ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${wexmor_home_page_header})

set(wexmor_package_texts ${CMAKE_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/docs/ReadMe.txt.in ${wexmor_package_texts}/ReadMe.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${wexmor_package_texts}/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)

# The date is worked out at build time, on every build: a new commit, or
# SOURCE_DATE_EPOCH set in the build's environment, changes it without
# touching any file the zip is made of, and a date fixed at configure time
# would outlive both. The file is only rewritten when the date changes, so
# the zip is only packed again then.
set(WEXMOR_SOURCE_DATE_FILE ${wexmor_package_texts}/source-date-epoch)
add_custom_target(wexmor_source_date
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/source-date-epoch
          ${PROJECT_SOURCE_DIR} --write ${WEXMOR_SOURCE_DATE_FILE}
  BYPRODUCTS ${WEXMOR_SOURCE_DATE_FILE}
  COMMENT "Dating the release zip"
  VERBATIM)

set(wexmor_make_zip ${PROJECT_SOURCE_DIR}/scripts/make-zip)
add_custom_command(
  OUTPUT ${WEXMOR_PACKAGE_ZIP} ${WEXMOR_PACKAGE_SUMS}
  COMMAND ${Python3_EXECUTABLE} ${wexmor_make_zip}
          --zip ${WEXMOR_PACKAGE_ZIP} --sums ${WEXMOR_PACKAGE_SUMS}
          --date-file ${WEXMOR_SOURCE_DATE_FILE}
          Wexmor.exe=$<TARGET_FILE:Wexmor>
          ReadMe.txt=${wexmor_package_texts}/ReadMe.txt
          LICENSE.txt=${wexmor_package_texts}/LICENSE.txt
  DEPENDS Wexmor ${wexmor_make_zip} wexmor_source_date ${WEXMOR_SOURCE_DATE_FILE}
          ${wexmor_package_texts}/ReadMe.txt ${wexmor_package_texts}/LICENSE.txt
  COMMENT "Packing Wexmor-${PROJECT_VERSION}-win32.zip"
  VERBATIM)
add_custom_target(wexmor_package ALL DEPENDS ${WEXMOR_PACKAGE_ZIP} ${WEXMOR_PACKAGE_SUMS})
