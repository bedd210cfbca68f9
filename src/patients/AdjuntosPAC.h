#pragma once

#include "data/FilaRetenida.h"
#include "data/LecturaArchivo.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <optional>

namespace data
{
struct ErrorBd;
}

namespace patients
{

class ContextoPAC;
class FormularioPAC;
struct FilaAdjunto;
namespace adjuntos
{
class Repositorio;
}

// One row of the templates browser: a folder to enter, a file to attach, or
// the way up.
struct EntradaPlantilla {
    enum Tipo { Arriba = 0, Carpeta = 1, Archivo = 2 };
    QString nombre;
    Tipo tipo = Archivo;
    QString ruta; // the entry's full path; "" for the way up
};

// The attachments tab of the patient form: the templates browser, adding,
// opening, renaming and deleting a patient's attached files. The rights are
// checked in each action, whatever the buttons show.
class AdjuntosPAC : public QObject
{
    Q_OBJECT

public:
    explicit AdjuntosPAC(ContextoPAC &contexto);

    // The grids' columns and the hand cursors.
    void iniciar();
    // Wires the tab's buttons, grids and rename frame; once per form.
    void conectar();
    // Empties the grid, its buttons disabled.
    void limpiar();
    // Lists the current patient's attached files, each missing file announced.
    void listar();

    // The tab's buttons 1 to 5: templates, add, open, rename, delete.
    void boton(int indice);
    void plantillasMostrar();
    // Lists folder `carpeta` (ending in a separator) of the templates browser.
    void plantillasCargar(const QString &carpeta);
    // Acts on the browser's selected row: up, into a folder, or attach a file.
    void plantillasElegir();
    void agregar();
    // Copies the file at `ruta` into `Archivo` and registers it for the current patient.
    void registrar(const QString &ruta, data::Lectura::Enlace enlace);
    // The same for the patient held by `noHistoria` and `paciente`, taken
    // when the action began: a patient opened meanwhile gets nothing of it,
    // nor does one changed or deleted meanwhile. Taken by value, as the
    // caller's texts may be the session's, which a request changes.
    void registrarPara(QString noHistoria, QString paciente, const QString &ruta,
                       data::Lectura::Enlace enlace);
    void abrir();
    // Opens or closes the rename frame.
    void renombrar();
    // Applies the rename frame's text to the selected row.
    void aplicarRenombre();
    // Renames the current patient's listed file `archivo`; true when it was renamed.
    bool renombrarArchivo(const QString &archivo, const QString &nuevo);
    // The same for the held row `adjunto` of the patient held by its number
    // and its name `paciente` (a copy: the rename frame's own, which its
    // closing clears, may be what is passed).
    bool renombrarArchivo(const data::FilaRetenida &adjunto, QString paciente,
                          const QString &nuevo);
    void eliminar();

    // `ModuloPAC_Form_DocsAd_ListadoICO`: one icon per listed attachment; it only grows.
    const QVector<QIcon> &iconos() const { return m_iconos; }

    // The entries of folder `carpeta` inside the templates folder `raiz`
    // (both canonical or not): folders first, then the attachable files,
    // names ignoring case; a link to a folder only when it leads inside
    // `raiz`, a file only as the shared folders' reader takes it; last the
    // way up, below the root. Nothing for a folder outside `raiz` or missing,
    // with `motivo` (may be null) saying why.
    static std::optional<QVector<EntradaPlantilla>>
    entradasPlantillas(const QString &carpeta, const QString &raiz, QString *motivo = nullptr);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The attachments grid's selected row, 0 when none.
    int seleccionado() const;
    // The grid's row of the stored file `archivo`, 0 when it is not listed.
    int filaDeArchivo(const QString &archivo) const;
    // Takes the row of `archivo` off the list; its name, null when not listed.
    QString quitarFila(const QString &archivo);
    // When `repo` found the patient `paciente` of `historia`, or the row of
    // `archivo`, no longer stored as held, tells the user (and takes the row
    // off the list) and answers true.
    bool ausente(const adjuntos::Repositorio &repo, const QString &historia,
                 const QString &paciente, const QString &archivo);
    // The held row of the listed file `archivo` of the current patient.
    data::FilaRetenida filaListada(const QString &archivo) const;
    void agregarFila(const FilaAdjunto &a);
    void ponerBotones(bool seleccion);

    ContextoPAC &m_contexto;
    // The form wired by conectar(), which the event filter watches.
    QPointer<FormularioPAC> m_form;
    QVector<QIcon> m_iconos;
    // The attached file the open rename frame was opened for, as listed, and
    // its owner's name.
    QString m_renombrarHistoria;
    QString m_renombrarArchivo;
    QString m_renombrarNombre;
    QString m_renombrarPaciente;
    // `ZUVPACvDocsADJ_DirSelect` and `ZUVPACvDocsADJ_DirRaiz`.
    QString ZUVPACvDocsADJ_DirSelect;
    QString ZUVPACvDocsADJ_DirRaiz;
};

} // namespace patients
