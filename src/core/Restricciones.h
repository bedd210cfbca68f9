#pragma once

#include <QString>

namespace core
{

// Caption of the main window in a backup-copy run.
QString tituloRespaldo();           // "Clinara | Respaldo de seguridad"
QString textoBarraTituloRespaldo(); // the same in upper case, for the drawn title bar

// Makes the run a backup-copy run (`respaldo` true): access mode 1, every
// right that creates, edits, deletes or prints taken away, the looking rights
// left as loaded, the clinical-documents Crear right kept aside in
// ZUVGLvPermisoDocumentosClinicosCrearRespaldo. The main window's caption and
// drawn title show the backup caption. The data layer refuses writes in this
// mode by itself: a backup copy is opened read-only.
void proIniciar_Restricciones(bool respaldo);

// Puts the backup caption on the main window (core::VentanaAPP::ponerTitulo).
void aplicarTituloRespaldo();

} // namespace core
