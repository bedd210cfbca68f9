#pragma once

#include <QString>

class QWidget;

namespace core
{

// Caption of the main window in a backup-copy run.
QString tituloRespaldo();           // "Clinara | Respaldo de seguridad"
QString textoBarraTituloRespaldo(); // the same in upper case, for the drawn title bar

// Makes the run a backup-copy run (`respaldo` true): access mode 1, every
// right that creates, edits, deletes or prints taken away, the looking rights
// left as loaded, the clinical-documents Crear right kept aside in
// ZUVGLvPermisoDocumentosClinicosCrearRespaldo. With `ventanaPrincipal` its
// caption and the text of its child "BarraTituloTXT" show the backup caption.
// The data layer refuses writes in this mode by itself: a backup copy is
// opened read-only.
void proIniciar_Restricciones(bool respaldo, QWidget *ventanaPrincipal = nullptr);

// Puts the backup caption on a main window (the caption and "BarraTituloTXT").
void aplicarTituloRespaldo(QWidget *ventanaPrincipal);

} // namespace core
