#pragma once

#include "core/Servicios.h"
#include "core/VentanaSecundaria.h"
#include "editor/ListadoPendientes.h"
#include "ui/Colores.h"

#include <QPointer>

class QFrame;
class QLabel;

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace editor
{

// The pending documents (window code 14): the signed-in account's recovery
// files on this computer, the pending ones and, on request, the automatic
// ones; one can be taken up again in a new record-entry window, or deleted.
class APLwDocumentosPendientes : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    static constexpr ui::ColorVB kColorBordeAviso = ui::paleta::kRojoFalta;
    static constexpr ui::ColorVB kColorBorde = ui::paleta::kGrisBorde;
    // "Eliminar" on a row whose copies changed since they were listed: nothing
    // was deleted, and the rows are read anew.
    static QString textoFilaCambiada();

    explicit APLwDocumentosPendientes(QWidget *padre = nullptr);

    // False: the grid is emptied and the pending files listed; True: the
    // pending files (with the filter of the last False) are read anew and
    // the automatic ones added below. A filter keeps one history number.
    // Files that cannot be read are logged and listed as such, and the
    // listing goes on.
    void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                                const QString &inFiltrarSOLOPacienteNoKX);
    // Check1 clicked: ticked lists the automatic files of every patient too.
    void Check1_Click();
    // Takes the selected file up again in a new record-entry window; one
    // that cannot be read is refused with why, and the window stays.
    void BotonRecuperar_Click();
    // Deletes the selected row's copies after asking: those under its name
    // that name its entry, as listed.
    void BotonEliminar_Click();
    bool Check1Marcado() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Logs each file that could not be read; the window shows no error for
    // it, its row says so.
    void avisarIlegibles(const QStringList &ilegibles);
    void habilitarBotones();
    void marcarCheck(bool marcado);
    // The selected row, after colouring the border when there is none.
    int filaElegida();
    // The grid drawn again from m_filas, each row's reason after its time,
    // the time column wide enough for it.
    void marcarFilas();

    // The rows of the grid, in its order.
    QVector<FilaPendiente> m_filas;
    // The history number the pending rows were last listed for ("" all).
    QString m_filtroPendientes;

    ui::Rejilla *Listado = nullptr;
    QFrame *ListadoFRM = nullptr;
    QFrame *ListadoBorde = nullptr;
    QLabel *Check1 = nullptr;
    QLabel *Check1Texto = nullptr;
    ui::BotonPlano *BotonRecuperar = nullptr;
    ui::BotonPlano *BotonEliminar = nullptr;
};

// The main window's road to the pending-documents window: each listing call
// prepares the window the launcher opens next (code 14).
class DocumentosPendientes : public core::Documentos
{
public:
    void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                                const QString &inFiltrarSOLOPacienteNoKX) override;
    // The prepared window, or a new one listing every pending file.
    QDialog *crearVentana(QWidget *padre);
    // Registers the road and the window code; once, at start-up.
    static void registrar();

private:
    QPointer<APLwDocumentosPendientes> m_siguiente;
};

} // namespace editor
