# The package a Windows user downloads: ZevraMix-<version>-win64.zip with the program, the user
# guide, the licence, an example set-up and the checksums of those files, plus a checksum file
# of the zip beside it. `cmake --build --preset windows --target package` makes both.
install(TARGETS ZevraMix RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/package/GUIDE.txt ${PROJECT_SOURCE_DIR}/package/example.ini
        DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Last: the checksums of everything installed above, in sha256sum's form (Windows' own
# "certutil -hashfile FILE SHA256" prints the same digests).
install(CODE [[
  set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(sums "")
  foreach(name ZevraMix.exe GUIDE.txt example.ini LICENSE.txt)
    file(SHA256 "${folder}/${name}" digest)
    string(APPEND sums "${digest} *${name}\r\n")
  endforeach()
  file(WRITE "${folder}/SHA256SUMS.txt" "${sums}")
]])

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ZevraMix)
set(CPACK_PACKAGE_VENDOR "The ZevraMix developers")
set(ZEVRA_PACKAGE_FILE ${PROJECT_BINARY_DIR}/ZevraMix-${PROJECT_VERSION}-win64.zip)
set(CPACK_PACKAGE_FILE_NAME ZevraMix-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
