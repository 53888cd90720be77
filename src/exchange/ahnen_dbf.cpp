// ahnen_dbf.cpp — the "Ahnen Version 6.0" choice of command 117: the conversion of the dBASE
// file "AHNEN.DBF" into an import file (ahnen_conversion.h).
#include "exchange/ahnen_conversion.h"
#include "exchange/exchange.h"

namespace exchange {

void convertAhnenDbf() { convertAhnen(); }

}  // namespace exchange
