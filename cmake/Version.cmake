# The program's one version: project(VERSION) feeds the executable's version resource and the
# package's name. A build from anything but a clean checkout of the tag "v<version>" adds a
# suffix to the resource's product version ("1.1.0-dev.97e7d19"), so a development build never
# passes for the release.
set(ZEVRA_VERSION_SUFFIX "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} describe --tags --exact-match --dirty --match v${PROJECT_VERSION}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE ZEVRA_RELEASE_TAG OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT ZEVRA_RELEASE_TAG STREQUAL "v${PROJECT_VERSION}")
    execute_process(
      COMMAND ${GIT_EXECUTABLE} describe --always --dirty --abbrev=7 --exclude *
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE ZEVRA_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(ZEVRA_COMMIT)
      set(ZEVRA_VERSION_SUFFIX "-dev.${ZEVRA_COMMIT}")
    else()
      set(ZEVRA_VERSION_SUFFIX "-dev")
    endif()
  endif()
endif()
if(NOT PROJECT_VERSION_TWEAK)
  set(PROJECT_VERSION_TWEAK 0)
endif()
set(ZEVRA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/res/Version.h.in ${ZEVRA_GENERATED_DIR}/Version.h @ONLY)
