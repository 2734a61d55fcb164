/*
 * Defines the single shared instances of the equilibrium's three work records.
 */
#include "section/equilibrium_records.h"

namespace talvor {

Rand RAND;
HiG HI_G;
Hilf HILF;

}  // namespace talvor
