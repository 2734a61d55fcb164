// Symmetry check and normalisation of the section: both outlines, the bars and the tendons must be
// symmetric about one vertical axis; the outlines are renumbered from the bottom-left corner and every y
// is taken from that axis; an inverted T outline is flagged for the torsion values.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// What keeps the outlines of record Nr.3 from being symmetric about one vertical axis, for the refusal of
// the input reader, before the bars and tendons are placed in them.
struct OutlineFault {
    enum class Kind {
        None,          // both outlines clockwise and symmetric about one axis
        NotClockwise,  // the corners run counter-clockwise (or enclose nothing)
        Unsymmetric,   // corners without their mirror image about the axis
        EdgesApart,    // every corner mirrored, but the bottom and top edges centred on two verticals
        TwoAxes,       // each outline symmetric, about two different verticals
    };
    Kind kind = Kind::None;
    bool midspan = false;  // the outline at midspan (else the girder end's)
    int first = 0;         // Unsymmetric: the first corner without its mirror image; EdgesApart: the bottom
    int last = 0;          //   edge's corner; Unsymmetric: the last corner without it (first if one)
    float axis = 0.0f;   // Unsymmetric: the axis [m]; EdgesApart: the mid-point of the bottom edge; TwoAxes:
                         //   the midspan axis
    float other = 0.0f;  // EdgesApart: the mid-point of the top edge; TwoAxes: the girder end's axis [m]
    int swapped = 0;     // Unsymmetric: a named corner that with y and z swapped has its mirror image
};

// Tests the outlines as SYMTRI takes them: clockwise on the drawing (y to the right, z downward), the
// mid-points of the bottom and the top edge on one vertical, every corner with its mirror image about it,
// and one axis for both outlines. Of an outline whose edges disagree the axis about which fewer corners
// lack their mirror image is named. The midspan outline is tested first.
//   outline   in   XB, YB midspan and XBA, YBA girder-end outline (NB + 1, the last for the closing point)
//                  [m]; NB from DIMS
// Writes the area moments of QUER (the sense of the outlines). No abort.
OutlineFault outline_fault(Outlines& outline);

// Counts NB, NF, NV from DIMS.
//   NH        in        girder shape: 0 constant height, else duo-pitch
//   KOPFST    out       1 for an inverted T outline, else 0
//   outline   in/out    XB, YB midspan and XBA, YBA girder-end outline (NB + 1, the last for the closing
//                       point) [m], renumbered and taken from the axis; XD, YD (NB) scratch lists
//   bars      in/out    XF, YF midspan and XFA, YFA girder-end positions (NF) [m], taken from the axis;
//                       FE (NF) areas [m^2], read
//   tendons   in/out    XV, YV positions (NV) [m], taken from the axis; FV (NV) areas [m^2], read
// The outlines have passed outline_fault. Aborts (abort_input) when the bars or tendons are not symmetric;
// the messages name the first bar or tendon without its mirror image and go to the control window and the
// report.
void SYMTRI(int NH, int& KOPFST, Outlines& outline, Bars& bars, Tendons& tendons);

}  // namespace talvor
