#pragma once

#include "core/Servicios.h"
#include "editor/EscritorRecuperacion.h"

#include <QHash>

#include <memory>

namespace data::Recuperacion
{
class Bloqueo;
}

namespace editor
{

class APLwDocumentos;

// The recovery copies of the open record-entry windows: each window's base
// name (drawn at its first save, or taken over from the file it was taken up
// from), the pictures already written, and whether a save is under way. The
// store reaches it through core::RecuperacionDocumentos.
class RecuperacionEditor : public core::RecuperacionDocumentos
{
public:
    // The one instance, registered by instalar().
    static RecuperacionEditor &instancia();

    // Pictures first, then the text file, then the base's pictures neither
    // text file names go. A committed temporary save also leaves the entry
    // unchanged with its timer off, drops the automatic copy and rebuilds the
    // pending list; both kinds ask the main window to count again (40). A
    // failure is logged once and changes nothing of the entry.
    bool proGeneral_Recuperar_Guardar(QWidget *ventana, int modo) override;
    // The entry discarded: retirarEntrada().
    void proGeneral_Recuperar_Eliminar(QWidget *ventana) override;
    // The entry stored: retirarEntrada().
    void entradaGuardada(QWidget *ventana) override;

    // Whether the last take-up of the copy at `ruta` met values the page had
    // no place for: its row says so for as long as the file stays as it is,
    // in this session (a mark on the file would be a second owner of it).
    void anotarSinLugar(const QString &ruta, bool sinLugar);
    bool sinLugar(const QString &ruta) const;

    // The base the window's files take; "" before its first save.
    QString base(const QWidget *ventana) const;
    // The window's files take `base` (a file taken up), unless another open
    // window, of this program or another, holds it; false then, and the
    // window draws its own.
    bool adoptarBase(QWidget *ventana, const QString &base);
    // Holds the copies of `base` for the window against other programs for as
    // long as the window lives (data::Recuperacion::bloquear); windows of this
    // program share what one of them holds. False when another running
    // program holds them: `otro` is then its process number (-1 unknown);
    // false too when something that is no file stands under the lock's name,
    // `estorbo` then saying what (no program can hold the copies then).
    bool reservar(QWidget *ventana, const QString &base, qint64 *otro, QString *estorbo = nullptr);
    // Makes sure the window still holds the copies of its base
    // (Bloqueo::reafirmar): a lock removed or replaced by hand, or one that
    // could not be made when the base was taken (no room), is made now. When
    // another running program has taken the copies meanwhile, the window
    // lets go of that base, whose files are that program's now, and its next
    // copy goes under a base of its own; false then. Before each copy and
    // each deletion of the window's files, and at each tick of its clock.
    bool mantenerBloqueo(QWidget *ventana);
    // The window lets go of what reservar() took for `base`.
    void soltar(QWidget *ventana, const QString &base);
    // Whether another open record-entry window of this program holds the
    // copies of `base` (windows of one program share their holds).
    bool deOtraVentana(const QWidget *ventana, const QString &base) const;
    // Whether another running program holds the copies of `base` in
    // `carpeta` now
    // (data::Recuperacion::enUso), `proceso` then its process number (-1
    // unknown). A hold of this program's own, a window's or one closed and
    // not yet gone, is none.
    bool deOtroPrograma(const QString &carpeta, const QString &base,
                        qint64 *proceso = nullptr) const;
    // A save of the window is under way.
    bool guardando(const QWidget *ventana) const;
    // The window's pictures (number in the panel, file they were read from)
    // taken up from a copy: their files are copied as they are under the
    // window's base (a file already in its slot stays), and its next save
    // keeps them while the pictures stay unchanged, so its copy holds the
    // same bytes.
    void tomarImagenes(APLwDocumentos &w, const QVector<QPair<int, QString>> &tomadas);

    // What the window holds now, pictures aside.
    static ContenidoRecuperacion contenido(const APLwDocumentos &w);
    static QVector<ImagenEntrada> imagenes(const APLwDocumentos &w);

private:
    struct Estado {
        QString base;
        bool guardando = false;
        ImagenesEscritas escritas;
        QHash<QString, std::shared_ptr<data::Recuperacion::Bloqueo>> bloqueos; // by base
    };
    Estado &estado(QWidget *ventana);
    // Deletes the copies under the window's own name (EscritorRecuperacion::
    // eliminar), unless another running program took that name meanwhile:
    // the copies one window wrote, and the one it was taken up from. Copies
    // under any other name are the person's. The window then holds no name
    // and no lock any more.
    void retirarEntrada(QWidget *ventana);
    QSet<QString> basesDeOtras(const QWidget *ventana) const;
    // Draws the window's base at its first need; false, with `error`, when
    // none can be made.
    bool asegurarBase(APLwDocumentos &w, const QString &carpeta, QString *error);
    bool guardar(APLwDocumentos &w, bool temporal);

    QHash<const QWidget *, Estado> m_estados;
    QHash<QString, data::Recuperacion::IdentidadArchivo> m_sinLugar; // by path
};

} // namespace editor
