# The product code as one static library per layer, each linking only the layers below it:
# DSP (src/modules) <- engine <- presets <- editor. The renderer, the benchmarks and the
# engine's tests link no editor. tests/layers checks the includes.
set(LUMIVOX_LAYERS dsp engine presets editor)
set(LUMIVOX_LAYER_FOLDERS modules engine presets editor)

foreach(layer folder IN ZIP_LISTS LUMIVOX_LAYERS LUMIVOX_LAYER_FOLDERS)
    file(GLOB_RECURSE lumivox_${layer}_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
endforeach()

# Pictures compiled in (BinaryData::LumivoxLogo_png); tools/logo/make-logo.sh draws the logo.
juce_add_binary_data(lumivox_binary_data
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES "${CMAKE_SOURCE_DIR}/resources/LumivoxLogo.png")

configure_file("${CMAKE_SOURCE_DIR}/cmake/ProductVersion.h.in" "${CMAKE_BINARY_DIR}/generated/ProductVersion.h" @ONLY)

set(lumivox_below lumivox_juce)
foreach(layer IN LISTS LUMIVOX_LAYERS)
    add_library(lumivox_${layer} STATIC ${lumivox_${layer}_sources})
    target_include_directories(lumivox_${layer} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(lumivox_${layer} PUBLIC ${lumivox_below})
    set_target_properties(lumivox_${layer} PROPERTIES
        VISIBILITY_INLINES_HIDDEN TRUE
        CXX_VISIBILITY_PRESET hidden)
    set(lumivox_below lumivox_${layer})
endforeach()
target_link_libraries(lumivox_editor PUBLIC lumivox_binary_data)
# The DSP never reads errno or the floating-point exception flags: without them a square
# root is one instruction, and loops with clamps and comparisons (the drive's curves) are
# allowed to vectorise. The values computed are the same.
target_compile_options(lumivox_dsp PRIVATE -fno-math-errno -fno-trapping-math)
# On Linux the editor reads Xft.dpi from the X resources for its automatic zoom.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(X11 REQUIRED)
    target_link_libraries(lumivox_editor PRIVATE X11::X11)
endif()

# Windows has no LV2 hosts to speak of; its hosts take the VST3.
if(WIN32)
    set(LUMIVOX_FORMATS VST3 Standalone)
else()
    set(LUMIVOX_FORMATS VST3 LV2 Standalone)
endif()

set(LUMIVOX_LV2_URI "https://lumivox.audio/plugins/lumivox")

juce_add_plugin(LUMIVOX
    PRODUCT_NAME "LUMIVOX"
    COMPANY_NAME "LUMIVOX"
    COMPANY_WEBSITE "https://lumivox.audio"
    COMPANY_EMAIL "authors@lumivox.audio"
    BUNDLE_ID "audio.lumivox.lumivox"
    PLUGIN_MANUFACTURER_CODE Lmvx
    PLUGIN_CODE Lmvx
    FORMATS ${LUMIVOX_FORMATS}
    LV2URI "${LUMIVOX_LV2_URI}"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx
    DESCRIPTION "Creative multi-effect")

if(TARGET LUMIVOX_LV2)
    # Debian's JUCE falls back to the product name as the LV2 URI before it reads the generated
    # definition; an explicit one keeps the plug-in's URI the https:// one.
    target_compile_definitions(LUMIVOX_LV2 PRIVATE JucePlugin_LV2URI="${LUMIVOX_LV2_URI}")
    # After JUCE's helper has written the bundle's description: JUCE 7.0.5's has errors that
    # LV2's validator reports and hosts trip over (the script lists them).
    add_custom_command(TARGET LUMIVOX_LV2 POST_BUILD
        COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/lv2/fix-description.py" "$<TARGET_FILE_DIR:LUMIVOX_LV2>"
        VERBATIM)
    # LV2 hosts get the framework's plug-in behind a shell of our own (src/lv2): JUCE 7.0.5's
    # refuses hosts without a URID map, the options or a bounded block length, reads only one
    # width of integer option, and writes through an event port a host left unconnected. The
    # framework's entry points are renamed in its unit, and ours hand out the shells.
    file(GLOB lumivox_lv2_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/lv2/*.cpp")
    target_sources(LUMIVOX_LV2 PRIVATE ${lumivox_lv2_sources})
    target_include_directories(LUMIVOX_LV2 PRIVATE "${CMAKE_SOURCE_DIR}/src")
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
        TARGET_DIRECTORY LUMIVOX_LV2
        PROPERTIES COMPILE_DEFINITIONS "lv2_descriptor=juceLv2Descriptor;lv2ui_descriptor=juceLv2uiDescriptor")
endif()

target_sources(LUMIVOX PRIVATE "${CMAKE_SOURCE_DIR}/src/PluginEntry.cpp")

# VST3 hosts get the framework's factory behind a shell of our own (src/vst3): JUCE 7.0.5's
# controller calls restartComponent from inside setComponentState, which deadlocks Ardour 7.3
# on every user preset it loads. The framework's entry point is renamed in its unit, and ours
# hands out its factory.
file(GLOB lumivox_vst3_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/vst3/*.cpp")
target_sources(LUMIVOX_VST3 PRIVATE ${lumivox_vst3_sources})
target_include_directories(LUMIVOX_VST3 PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_include_directories(LUMIVOX_VST3 SYSTEM PRIVATE "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK")
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
    TARGET_DIRECTORY LUMIVOX_VST3
    PROPERTIES COMPILE_DEFINITIONS GetPluginFactory=juceGetPluginFactory)
target_link_libraries(LUMIVOX PRIVATE lumivox_editor)
# The statically linked FFTW stays private to each plug-in binary, away from a host's own FFTW.
if(LUMIVOX_FFT_ENGINE STREQUAL "fftw")
    target_link_options(LUMIVOX INTERFACE "LINKER:--exclude-libs,libfftw3f.a")
endif()

# The standalone app's own main() refuses to start without an X display, where JUCE's
# standalone window would crash; it then starts JUCE's standalone app unchanged.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_sources(LUMIVOX_Standalone PRIVATE "${CMAKE_SOURCE_DIR}/src/StandaloneEntry.cpp")
    target_compile_definitions(LUMIVOX_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
    target_link_libraries(LUMIVOX_Standalone PRIVATE X11::X11)
endif()

# Sanitized plug-ins take the sanitizer's runtime from the host that loads them, which the
# framework's --no-undefined would refuse at link time.
if(LUMIVOX_SANITIZE)
    foreach(format VST3 LV2)
        target_link_options(LUMIVOX_${format} PRIVATE "-Wl,-z,undefs")
    endforeach()
endif()

# Stable locations for the artefacts, whatever JUCE's own folder layout is: links on Linux,
# copies on Windows, whose hosts (and Wine) do not take a linked bundle for one.
set(LUMIVOX_ARTEFACTS "${CMAKE_BINARY_DIR}/LUMIVOX_artefacts/${CMAKE_BUILD_TYPE}")
function(lumivox_place_artefact commands kind source destination)
    if(WIN32 AND kind STREQUAL "FILE")
        set(place COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${destination}")
    elseif(WIN32)
        set(place COMMAND ${CMAKE_COMMAND} -E rm -rf "${destination}"
                  COMMAND ${CMAKE_COMMAND} -E copy_directory "${source}" "${destination}")
    else()
        set(place COMMAND ${CMAKE_COMMAND} -E create_symlink "${source}" "${destination}")
    endif()
    set(${commands} ${${commands}} ${place} PARENT_SCOPE)
endfunction()
set(lumivox_link_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory "${LUMIVOX_BIN_DIR}" "${LUMIVOX_PLUGIN_DIR}")
lumivox_place_artefact(lumivox_link_commands FILE "$<TARGET_FILE:LUMIVOX_Standalone>"
    "${LUMIVOX_BIN_DIR}/$<TARGET_FILE_NAME:LUMIVOX_Standalone>")
set(lumivox_plugin_targets LUMIVOX_Standalone)
foreach(format IN LISTS LUMIVOX_FORMATS)
    if(NOT format STREQUAL "Standalone")
        string(TOLOWER "${format}" extension)
        lumivox_place_artefact(lumivox_link_commands FOLDER "${LUMIVOX_ARTEFACTS}/${format}/LUMIVOX.${extension}"
            "${LUMIVOX_PLUGIN_DIR}/LUMIVOX.${extension}")
        list(APPEND lumivox_plugin_targets LUMIVOX_${format})
    endif()
endforeach()
add_custom_target(lumivox_links ALL ${lumivox_link_commands} DEPENDS ${lumivox_plugin_targets} VERBATIM)
