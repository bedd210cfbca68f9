// The record-entry window's recovery copies: its saves, their deletion, the
// one-minute tick that makes the automatic ones, and taking a file up again.
#include "editor/APLwDocumentos.h"

#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/VistaGuardada.h"
#include "editor/AvisoRecuperacion.h"
#include "editor/RecuperacionEditor.h"
#include "editor/TiempoEditor.h"
#include "editor/TomaRecuperacion.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/Plataforma.h"

#include <QLabel>

namespace editor
{

bool APLwDocumentos::proGeneral_Recuperar_Recuperar(const QString &paciente,
                                                    const QString &noHistoria,
                                                    const QString &estructura,
                                                    const QString &titulo, const QString &archivo,
                                                    QWidget *avisos)
{
    return tomarRecuperacion(*this, paciente, noHistoria, estructura, titulo, archivo, avisos);
}

bool APLwDocumentos::proGeneral_Recuperar_Guardar(int inModo)
{
    return RecuperacionEditor::instancia().proGeneral_Recuperar_Guardar(this, inModo);
}

void APLwDocumentos::proGeneral_Recuperar_Eliminar()
{
    RecuperacionEditor::instancia().proGeneral_Recuperar_Eliminar(this);
}

void APLwDocumentos::proGeneral_Recuperar_Temporal()
{
    // The window stays open and the entry the clinician's to type in: its
    // clock goes on, and with it the lock on its copies and its automatic
    // copies (see relojEntrada).
    m_estado.ZUVDOCvFormDatosCambios = false;
    BotonGuardar->setText("temporal finalizando...");
}

void APLwDocumentos::proGeneral_Recuperar_Hecho()
{
    BotonGuardar->setText("Guardar");
    avisarCopiasAutomaticas(QString());
}

void APLwDocumentos::avisarCopiasAutomaticas(const QString &texto)
{
    if (!AvisoCopias && texto.isEmpty())
        return;
    if (!AvisoCopias)
        AvisoCopias = new AvisoRecuperacion(this);
    const bool estaba = !AvisoCopias->isHidden();
    AvisoCopias->poner(texto);
    // The band takes room from the page (see distribuir).
    if (estaba || !texto.isEmpty())
        distribuir(false);
}

void APLwDocumentos::PanelResumenTiempo_Timer()
{
    // The entry's copies stay held against other programs from minute to
    // minute, whatever a hand did to their lock.
    RecuperacionEditor::instancia().mantenerBloqueo(this);
    const data::Sesion &s = data::sesion();
    m_contenido->ponerFechaResumen(
        documents::textoResumenFecha(s.ZUVGLvSesionFecha, ui::plataforma().ahora().time()));
    PanelResumenCONT->setText(TiempoEditor::transcurrido(PanelResumenCONT->text()));
    ++m_estado.ZUVDOCvTiempoMinutos;
    // After a copy that could not be written (the band says so) every tick
    // tries again: with room back the typing is kept within the minute, not
    // at the end of a longer interval.
    const bool copiaPendiente = AvisoCopias && !AvisoCopias->isHidden();
    if (!copiaPendiente &&
        !TiempoEditor::tocaGuardar(m_estado.ZUVDOCvTiempoMinutos, s.ZUVGLvOpcDClinicoGuardarAuto,
                                   s.ZUVGLvOpcDClinicoGuardarAutoCada))
        return;
    // A tick that comes while a save is under way skips; so does one of an
    // entry nothing was typed into yet, which has nothing to keep: closed
    // unchanged, it leaves no copy behind.
    if (RecuperacionEditor::instancia().guardando(this) ||
        (!m_estado.ZUVDOCvFormDatosCambios && RecuperacionEditor::instancia().base(this).isEmpty()))
        return;
    const ui::CursorEspera espera;
    const QString caption = BotonGuardar->text();
    BotonGuardar->setText("guardado temporal...");
    BotonGuardar->repaint();
    proGeneral_Recuperar_Guardar(-1);
    BotonGuardar->setText(caption);
}

} // namespace editor
