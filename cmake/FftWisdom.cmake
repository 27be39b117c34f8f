# FFTW's plans for the formant's transforms, chosen once while building and loaded by every
# process (src/modules/dsp/FftWisdom.h) rather than searched for again at each start.
if(LUMIVOX_FFT_ENGINE STREQUAL "fftw")
    if(CMAKE_CROSSCOMPILING)
        # Plans belong to the processor, not to the system: a cross build takes those its build
        # machine's native build recorded, for the same FFTW with the same codelets, so both
        # builds transform alike.
        set(LUMIVOX_NATIVE_BUILD_DIR "${CMAKE_SOURCE_DIR}/build" CACHE PATH
            "The build machine's own build, whose recorded FFTW plans a cross build takes")
        set(LUMIVOX_FFT_WISDOM "${LUMIVOX_NATIVE_BUILD_DIR}/generated/FftWisdomRecorded.cpp")
        if(NOT EXISTS "${LUMIVOX_FFT_WISDOM}")
            message(FATAL_ERROR "No recorded FFTW plans at ${LUMIVOX_FFT_WISDOM}: build the target "
                "lumivox_fft_wisdom_recorded of the native build first (./lumivox build --windows does)")
        endif()
    else()
        add_executable(lumivox_fft_wisdom "${CMAKE_SOURCE_DIR}/tools/fft-wisdom/RecordFftWisdom.cpp"
            "${CMAKE_SOURCE_DIR}/src/modules/dsp/FormantTransforms.cpp" "${CMAKE_SOURCE_DIR}/src/modules/dsp/FftWisdom.cpp")
        target_compile_definitions(lumivox_fft_wisdom PRIVATE LUMIVOX_FFTW_WISDOM=1)
        target_include_directories(lumivox_fft_wisdom PRIVATE "${CMAKE_SOURCE_DIR}/src" "${LUMIVOX_FFTW_INCLUDE}")
        target_link_libraries(lumivox_fft_wisdom PRIVATE lumivox_juce)

        set(LUMIVOX_FFT_WISDOM "${CMAKE_BINARY_DIR}/generated/FftWisdomRecorded.cpp")
        add_custom_command(OUTPUT "${LUMIVOX_FFT_WISDOM}"
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 "$<TARGET_FILE:lumivox_fft_wisdom>" "${LUMIVOX_FFT_WISDOM}"
            DEPENDS lumivox_fft_wisdom
            COMMENT "Recording FFTW's plans for the formant's transforms"
            VERBATIM)
        # Built on its own for the cross build, and once before the library that compiles it.
        add_custom_target(lumivox_fft_wisdom_recorded DEPENDS "${LUMIVOX_FFT_WISDOM}")
        add_dependencies(lumivox_dsp lumivox_fft_wisdom_recorded)
    endif()
    target_sources(lumivox_dsp PRIVATE "${LUMIVOX_FFT_WISDOM}")
    # Public, so that the tests can compare the recorded plans with freshly searched ones.
    target_compile_definitions(lumivox_dsp PUBLIC LUMIVOX_FFTW_WISDOM=1)
    target_include_directories(lumivox_dsp PUBLIC "${LUMIVOX_FFTW_INCLUDE}")
endif()
