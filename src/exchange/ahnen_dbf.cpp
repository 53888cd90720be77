// ahnen_dbf.cpp — the conversion of the dBASE file "AHNEN.DBF" of "Ahnen Version 6.0" into an
// import file. The conversion itself is still to come; until then the choice does nothing.
#include "exchange/exchange.h"

namespace exchange {

void convertAhnenDbf() {}

}  // namespace exchange
