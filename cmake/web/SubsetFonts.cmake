# The game's font cut down to what the page can show, so that the page's download carries about
# a sixth of DejaVu Sans: Latin letters with their accents, punctuation, arrows, geometric shapes
# and symbols (the card suits, the markers), and every character of the records, whatever they
# come to hold. The glyphs kept are the font's own, drawn exactly as from the whole font.
#
#   cmake -DSUBSET=pyftsubset -DFONTS=folder -DRECORDS=folder -DOUT=folder -P SubsetFonts.cmake
set(ranges "U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2190-21FF,U+2212,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD")
file(GLOB_RECURSE records "${RECORDS}/*.json")
set(texts "${OUT}/record-texts.txt")
file(WRITE "${texts}" "")
foreach(record IN LISTS records)
    file(READ "${record}" text)
    file(APPEND "${texts}" "${text}")
endforeach()
foreach(face DejaVuSans DejaVuSans-Bold)
    execute_process(COMMAND "${SUBSET}" "${FONTS}/${face}.ttf" "--unicodes=${ranges}" "--text-file=${texts}"
                            "--layout-features=*" --no-hinting "--output-file=${OUT}/${face}.ttf"
                    RESULT_VARIABLE failed ERROR_VARIABLE said)
    if(failed)
        message(FATAL_ERROR "The font ${face} could not be cut down: ${said}")
    endif()
endforeach()
