# What `cmake --install` puts into a prefix, the Debian package made of the
# same files (cpack, see scripts/package) and the checks of both.
#
# A plain prefix gets bin/shaftball and share/shaftball/shaders; the Debian
# package is configured with CMAKE_INSTALL_BINDIR=games and
# SHAFTBALL_INSTALL_DATADIR=share/games/shaftball under /usr.

set(SHAFTBALL_APP_ID org.shaftball.Shaftball)
set(SHAFTBALL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/shaftball CACHE STRING
  "Folder of the game's shaders, relative to the prefix")
set(SHAFTBALL_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

# The game looks for its shaders beside its binary first, so an unpacked or
# moved tree works, then at the configured prefix.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${SHAFTBALL_INSTALL_DATADIR})
target_compile_definitions(shaftball_render PRIVATE
  SHAFTBALL_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${SHAFTBALL_INSTALL_DATADIR}"
  SHAFTBALL_DATA_FROM_BIN="${data_from_bin}")

# Manual page and changelog go compressed, with no time stamp, as Debian wants.
set(compressed)
foreach(doc shaftball.6 debian/changelog)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${SHAFTBALL_PACKAGING_DIR}/${doc}
      ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
    DEPENDS ${SHAFTBALL_PACKAGING_DIR}/${doc} VERBATIM)
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(shaftball_docs ALL DEPENDS ${compressed})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS shaftball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY shaders/ DESTINATION ${SHAFTBALL_INSTALL_DATADIR}/shaders FILES_MATCHING PATTERN "*.glsl")
install(FILES ${SHAFTBALL_PACKAGING_DIR}/${SHAFTBALL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SHAFTBALL_PACKAGING_DIR}/${SHAFTBALL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SHAFTBALL_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/shaftball.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SHAFTBALL_PACKAGING_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shaftball)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Shaftball developers")
set(CPACK_PACKAGE_CONTACT "The Shaftball developers <developers@shaftball.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics climber: roll and jump a ball up a scrolling shaft")
set(CPACK_PACKAGE_DESCRIPTION "\
A small single-player 2D physics game. The ball climbs a hand-built shaft of
platforms while the view scrolls up by itself: roll it, jump it and blast away
the boxes, balls and triangles that twelve spawners keep throwing. Fall below
the view and the run is lost; touch a goal block at the top and it is won.
Every object is a Box2D body drawn by GLSL programs; it needs OpenGL 3.3.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The package is built once, in its own folder under this build, for the tests
# that look into it and run it.
if(SHAFTBALL_BUILD_TESTS)
  set(package_build ${CMAKE_CURRENT_BINARY_DIR}/package)
  set(package_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/package)
  add_test(NAME package.metadata
    COMMAND bash ${package_tests}/metadata.sh ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME package.build_and_lintian
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package ${package_build})
  add_test(NAME package.contents
    COMMAND bash ${package_tests}/contents.sh ${package_build} ${CMAKE_CURRENT_BINARY_DIR}
      ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME package.run COMMAND bash ${package_tests}/run_package.sh ${package_build})
  set_tests_properties(package.metadata package.build_and_lintian package.contents package.run
    PROPERTIES LABELS package)
  # The package's build uses every core; the run takes the display like the e2e tests.
  set_tests_properties(package.build_and_lintian PROPERTIES
    FIXTURES_SETUP debian_package RUN_SERIAL TRUE TIMEOUT 900)
  set_tests_properties(package.contents package.run PROPERTIES FIXTURES_REQUIRED debian_package)
  set_tests_properties(package.run PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
endif()
