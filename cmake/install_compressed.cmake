# install_compressed(SOURCE DESTINATION [install options]): installs SOURCE as
# DESTINATION/<name>.gz, compressed as Debian keeps manual pages and changelogs (gzip -9n: no
# name, no time, so the same bytes every build). The text is configured when it is installed,
# not when the tree is, so that @INSTALLED_DATADIR@ names the data folder under the prefix of
# that install: the one given to cmake --install --prefix, or /usr in a package.
function(install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(staged ${CMAKE_CURRENT_BINARY_DIR}/installed/${name})
  install(CODE "
    set(INSTALLED_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
    cmake_path(ABSOLUTE_PATH INSTALLED_DATADIR BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
    configure_file([[${source}]] [[${staged}]] @ONLY)
    execute_process(COMMAND gzip -9nf [[${staged}]] COMMAND_ERROR_IS_FATAL ANY)"
    ${ARGN})
  install(FILES ${staged}.gz DESTINATION ${destination} ${ARGN})
endfunction()
