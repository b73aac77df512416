# The layers of src/ as the build links them: each folder may include only its own headers and
# those of the layers below it. Run as a test: cmake -DSOURCE_DIR=<src> -P layers_check.cmake;
# an include of a layer above fails it, naming the file and the line.
#   platform (its ports, portable/ and win32/)  the bottom
#   driverlink                                 platform
#   input                                      driverlink, platform
#   mapping                                    input, driverlink, platform
#   hidhide                                    platform
#   app                                        mapping, input, driverlink, hidhide, platform
#   main                                       everything
set(layers platform driverlink input mapping hidhide app main)
set(allowed_platform platform)
set(allowed_driverlink platform driverlink)
set(allowed_input platform driverlink input)
set(allowed_mapping platform driverlink input mapping)
set(allowed_hidhide platform hidhide)
set(allowed_app platform driverlink input mapping hidhide app)
set(allowed_main ${layers})

set(problems 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]*)/.*" "\\1" top "${line}")
      if(top STREQUAL line)
        continue()  # a header beside the file, or not one of src/'s folders
      endif()
      list(FIND layers "${top}" known)
      list(FIND allowed_${layer} "${top}" fine)
      if(known GREATER_EQUAL 0 AND fine LESS 0)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        message(SEND_ERROR "${shown}: ${line}: ${layer}/ may not include ${top}/")
        math(EXPR problems "${problems} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems EQUAL 0)
  message(STATUS "layers: every include points down")
endif()
