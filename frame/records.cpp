#include "frame/records.h"

namespace talvor {

Einaus EINAUS;
Text TEXT;
Dims DIMS;
Dimx DIMX;
Steu STEU;
Rech RECH;
Einh EINH;
Mdinit MDINIT;
Winset WINSET;
Test TEST;
Contrl CONTRL;
Ende ENDE;
Quer QUER;
Qwid QWID;

}  // namespace talvor
