#pragma once

#include <QString>
#include <QStringList>

namespace mainwindow
{

// The five header lines of a recovery file. The file belongs to the editor;
// the pending count needs only the history number (line 3) and the author
// (line 5), so only the header is read here.
struct CabeceraRecuperacion {
    QString estructura;
    QString titulo;
    QString noHistoria;
    QString paciente;
    QString autor;
};

// Unsaved documents of the signed-in account waiting in this computer's
// recovery folder: the history numbers of its ".zuvkxdr" files, one entry per
// file, kept in ZUVGLvPendientesPacientes.
class Pendientes
{
public:
    // False when the file can't be opened or has fewer than five lines.
    static bool leerCabecera(const QString &archivo, CabeceraRecuperacion &cabecera);
    // History numbers of the pending files of `usuario` (exact match of line 5)
    // in `carpeta`; automatic saves (".zuvkxdrauto") and unreadable files add nothing.
    static QStringList buscar(const QString &carpeta, const QString &usuario);
    // The recovery folder of the session, or the per-user one before sign-in has set it.
    static QString carpeta();
    // Rebuilds ZUVGLvPendientesPacientes from the recovery folder; errors only
    // leave the list as the folder allows.
    static void proAPP_proRecuperacionCARGAR();
    // Entries of the pending list exactly equal to `noHistoria`; 0 when it is empty.
    static int proAPP_proRecuperacionCONTAR(const QString &noHistoria);
    // The side bar's pending line for a count.
    static QString texto(int cantidad);
};

} // namespace mainwindow
