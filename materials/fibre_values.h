// Steel fibres of UHPFRC: the fibre parameters of record Nr.4.2 completed with their defaults, the design
// values of the centric post-crack tensile strength for bending, shear and torsion, and the fibre block of
// the report.
#pragma once

namespace talvor {

// Completes FASR and UHFB with their defaults, computes f_R,1k = f_cft0/beta, f_cftk = kappa_F*f_cft0 and
// f_cftd = alpha_cf*f_cftk/gamma_cf (each rounded to 0.1 N/mm^2) and the support values f_cftd,V and
// f_cftd,T, and writes the fibre block (always in N/mm^2). Afterwards UHFB.F_CFTD, ALFV and ALFT hold
// f_cftd, f_cftd,V and f_cftd,T in the force unit per m^2. No arguments (FASR, UHFB, EINH in/out). No
// abort.
void FASERN();

// True when the fibre values of record Nr.4.2 (FASR, UHFB as read, before FASERN) give design values
// FASERN can round to 0.1 N/mm^2: f_R,1k, f_cftk and f_cftd, with the defaults FASERN sets, each below
// 2^31 tenths. No arguments. No abort: the caller refuses the record.
bool fibre_record_usable();

}  // namespace talvor
