# The Windows installer (tools/windows/installer.nsi), built by NSIS from the release binaries.
find_program(LUMIVOX_MAKENSIS makensis REQUIRED)
set(LUMIVOX_INSTALLER "${CMAKE_BINARY_DIR}/package/LUMIVOX-${PROJECT_VERSION}-win64-setup.exe")
set(lumivox_installer_script "${CMAKE_SOURCE_DIR}/tools/windows/installer.nsi")
add_custom_command(OUTPUT "${LUMIVOX_INSTALLER}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/package"
    COMMAND "${LUMIVOX_MAKENSIS}" -V2 "-DVERSION=${PROJECT_VERSION}"
        "-DAPP=$<TARGET_FILE:LUMIVOX_Standalone>" "-DRENDERER=$<TARGET_FILE:lumivox-render>"
        "-DVST3=${LUMIVOX_ARTEFACTS}/VST3/LUMIVOX.vst3" "-DLICENSE=${CMAKE_SOURCE_DIR}/LICENSE"
        "-DOUTFILE=${LUMIVOX_INSTALLER}" "${lumivox_installer_script}"
    DEPENDS LUMIVOX_Standalone LUMIVOX_VST3 lumivox-render "${lumivox_installer_script}"
    COMMENT "Making the Windows installer"
    VERBATIM)
add_custom_target(lumivox_installer ALL DEPENDS "${LUMIVOX_INSTALLER}")
