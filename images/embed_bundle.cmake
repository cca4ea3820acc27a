# Writes a binary resource bundle (IN) as a C++ array named SYMBOL in the
# namespace acesup, into OUT: the program holds the bundle as plain data and
# registers it with Qt only when it needs it.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR bytes "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," data "${hex}")
file(WRITE "${OUT}.new"
     "// Generated from ${IN} (${bytes} bytes); do not edit.\n"
     "namespace acesup {\n"
     "extern const unsigned char ${SYMBOL}[];\n"
     "alignas(16) const unsigned char ${SYMBOL}[] = {${data}};\n"
     "}  // namespace acesup\n")
file(RENAME "${OUT}.new" "${OUT}")
