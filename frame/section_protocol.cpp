/*
 * Writes the section's input protocol on a new page: the corner, bar and tendon counts, then the
 * outline corners. A constant-height girder gets one coordinate table; a duo-pitch girder gets the
 * girder-end and midspan outlines side by side.
 */
#include "frame/section_protocol.h"

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

void BQAUSG(int NH, Vec<const float> XB, Vec<const float> YB, Vec<const float> XBA, Vec<const float> YBA) {
    const int u = EINAUS.NDA;
    const int NB = DIMS.NB;
    // The protocol always starts on a fresh page.
    SEITNR();
    recio::write(u, "(/ 28X '* PROTOKOLL DER EINGABEWERTE *' / 28X 30('*'))");
    recio::write(u,
                 "(/ 17X 'Anzahl der Eckpunkte des Betonquerschnitts  ' 'NB =' I3 /"
                 " 17X 'Anzahl der nicht vorgesp. Bewehrungsstäbe   NF =' I3 /"
                 " 17X 'Anzahl der vorgespannten  Bewehrungsstäbe   NV =' I3)",
                 NB, DIMS.NF, DIMS.NV);
    if (NH == 0) {
        recio::write(u, "(/ 18X 5('* ') 'Der Träger hat konstante Höhe' 5(' *'))");
        recio::write(u,
                     "(/ 26X 'KOORDINATEN DES BETONQUERSCHNITTS' /"
                     " 26X 33('=') //"
                     " 29X 'Punkt' 6X 'yc(I)' 6X 'zc(I)' /"
                     " 41X '[m]' 8X '[m]' /)");
        for (int i = 1; i <= NB; ++i) recio::write(u, "(I32 2X 2F11.4)", i, XB(i), YB(i));
    } else {
        recio::write(u, "(/ 18X 3('* ') 'Der Träger verläuft satteldach' 'förmig' 3(' *'))");
        recio::write(u,
                     "(/ 26X 'KOORDINATEN DES BETONQUERSCHNITTS' /"
                     " 26X 33('=') /"
                     " 30X 'Anfang/Ende' 15X 'Mitte' /"
                     " 17X 'Punkt' 2(6X 'yc(I)' 6X 'zc(I)') /"
                     " 21X 4(8X '[m]') /)");
        // Girder-end values fill the left pair of columns under "Anfang/Ende" and midspan values
        // the right pair under "Mitte".
        for (int i = 1; i <= NB; ++i) recio::write(u, "(I20 2X 4F11.4)", i, XBA(i), YBA(i), XB(i), YB(i));
    }
    // 16 is the count of heading records, which comes out the same in both branches, plus one line
    // per corner.
    EINAUS.KSU += NB + 16;
}

}  // namespace talvor
