#pragma once

#include "data/LecturaArchivo.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QVariant;

namespace patients
{

class ContextoPAC;
class FormularioPAC;

// What saving the form does with the photo file.
struct PlanFoto {
    QString origen;         // the picture to copy; "" when the row keeps no photo
    QString nombreNuevo;    // the photo's file name under the number being stored
    bool conImagen = false; // the row's `Imagen` is written
    bool escribir = false;  // `origen` is copied over `nombreNuevo`
    QString borrar;         // the file removed once the row is stored
};

// The patient's photo in the form: choosing, removing and showing it, and
// which file saving writes or deletes. The file itself is written when the
// patient is saved.
class FotoPAC : public QObject
{
    Q_OBJECT

public:
    explicit FotoPAC(ContextoPAC &contexto);

    // The hand cursor over the photo and its background.
    void iniciar();
    // Wires the form's photo buttons and the clicks on the photo; once per form.
    void conectar();

    // Chooses a picture file (button, photo or its background): it shows at
    // once and is copied when the patient is saved.
    void elegir();
    // Removes the photo from the form; the file goes when the patient is saved.
    void quitar();
    // Empties the photo area and forgets the stored photo.
    void limpiar();
    // Shows the stored photo `imagen` (the row's `Imagen`, NULL for none).
    void mostrarGuardada(const QVariant &imagen);

    // `Imagen` of the row shown, "" for NULL: the file a removal or a new
    // number deletes.
    const QString &imagenGuardada() const { return m_imagenGuardada; }
    void ponerImagenGuardada(const QString &nombre) { m_imagenGuardada = nombre; }

    // `ZUVPACvFormImagenCambios`: the photo was chosen or removed since the form was filled.
    bool cambios() const { return m_cambios; }
    // The chosen photo as it was read and shown, which saving stores; empty
    // when none was chosen since the form was filled, or it was removed.
    const QByteArray &datosElegidos() const { return m_datos; }
    // The photo shown is the stored one again (after a save).
    void marcarGuardada()
    {
        m_cambios = false;
        m_datos.clear();
    }

    // The photo file step of a save: `foto` is the photo item's path, `proceso`
    // the form's mode, `guardada` the stored photo's file name, `noHistoria`
    // the number being stored. A chosen picture, or the stored one when the
    // number changed, is copied under the new number; the old file goes when
    // it is no longer the row's photo.
    static PlanFoto planear(int proceso, const QString &foto, bool cambios, const QString &guardada,
                            const QString &noHistoria);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ContextoPAC &m_contexto;
    bool m_cambios = false;
    // The form wired by conectar(), which the event filter watches.
    QPointer<FormularioPAC> m_form;
    QString m_imagenGuardada;
    QByteArray m_datos;
};

} // namespace patients
