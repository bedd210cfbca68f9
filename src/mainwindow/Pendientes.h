#pragma once

#include <QString>

namespace mainwindow
{

// Unsaved documents of the signed-in account waiting in this computer's
// recovery folder: the history numbers of its pending files, one entry per
// file, kept in ZUVGLvPendientesPacientes.
class Pendientes
{
public:
    // Rebuilds ZUVGLvPendientesPacientes from the recovery folder; errors only
    // leave the list as the folder allows. Pictures that an interrupted save
    // left without a text file go too, and the older of two files of the
    // account holding one copy (an interrupted take-up), and the locks of
    // programs that were killed while they held a copy.
    static void proAPP_proRecuperacionCARGAR();
    // Entries of the pending list exactly equal to `noHistoria`; 0 when it is empty.
    static int proAPP_proRecuperacionCONTAR(const QString &noHistoria);
    // The side bar's pending line for a count.
    static QString texto(int cantidad);
};

} // namespace mainwindow
