#include "editor/EditoresAbiertos.h"

#include "editor/APLwDocumentos.h"

namespace editor
{

bool EditoresAbiertos::proFormUI_Inicializar(const core::ParametrosEditor &p)
{
    auto *ventana = new APLwDocumentos;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    m_ventanas.append(ventana);
    ventana->proFormUI_Inicializar(p);
    // A recovery file that could not be taken up leaves nothing to show.
    if (p.inRECUPERAR && ventana->estado().ZUVDOCvFormDatosProceso != 1) {
        ventana->deleteLater();
        return false;
    }
    ventana->show();
    return true;
}

bool EditoresAbiertos::confirmarCierreEditores()
{
    // Each window that agrees is closed at once, so that a later refusal
    // leaves only the undecided ones open.
    for (APLwDocumentos *ventana : abiertos())
        if (!ventana->close())
            return false;
    return true;
}

void EditoresAbiertos::cerrarEditoresComoPendientes()
{
    for (APLwDocumentos *ventana : abiertos())
        ventana->cerrarComoPendiente();
}

QVector<APLwDocumentos *> EditoresAbiertos::abiertos() const
{
    QVector<APLwDocumentos *> lista;
    for (const QPointer<APLwDocumentos> &v : m_ventanas)
        if (v)
            lista << v.data();
    return lista;
}

} // namespace editor
