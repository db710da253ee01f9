# Writes IN (UTF-8 text) to OUT as the program's INI files are kept: UTF-16LE with a byte-order
# mark and CRLF line ends.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT}.utf8 "${text}")
execute_process(COMMAND iconv -f UTF-8 -t UTF-16LE ${OUT}.utf8 OUTPUT_FILE ${OUT}.body RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kx_open.ini: iconv failed")
endif()
# The byte-order mark FF FE, then the converted text.
file(WRITE ${OUT}.bom "")
execute_process(COMMAND printf "\\377\\376" OUTPUT_FILE ${OUT}.bom)
execute_process(COMMAND cat ${OUT}.bom ${OUT}.body OUTPUT_FILE ${OUT})
file(REMOVE ${OUT}.utf8 ${OUT}.body ${OUT}.bom)
