# retorno_add_version_resource(TARGET DESCRIPTION FILENAME): gives a Windows program its
# version information (product name, version from project(), a description in Portuguese).
function(retorno_add_version_resource target description filename)
  set(RETORNO_RC_DESCRIPTION "${description}")
  set(RETORNO_RC_FILENAME "${filename}")
  set(RETORNO_RC_NAME "${target}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
