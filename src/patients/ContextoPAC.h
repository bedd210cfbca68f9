#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

namespace patients
{

class FormularioPAC;

// One form on screen: its filling, which changes each time the form is
// emptied (a patient shown, a new one, the reset), and the stored patient it
// shows as that patient's row was read (history number, identification number,
// name), empty when it shows none. The same stored row read again is the
// same form; any other filling (another patient, that patient's row changed
// meanwhile, a new patient) is another.
struct FormularioEnPantalla {
    quint64 vez = 0;
    QStringList fila;

    bool mismo(const FormularioEnPantalla &otro) const
    {
        return vez == otro.vez || (!fila.isEmpty() && fila == otro.fila);
    }
};

// What the parts of the patient form (photo, attachments, pick lists) need of
// the module that coordinates them: the form, the window messages go over,
// the form's mode and its unsaved-changes mark.
class ContextoPAC
{
public:
    // The form, built on first use.
    virtual FormularioPAC *formulario() = 0;
    // The window over which messages are shown; null before the form exists.
    virtual QWidget *ventana() = 0;
    // `ZUVPACvFormDatosProceso`: 0 none, 1 creating, 2 modifying.
    virtual int ZUVPACvFormDatosProceso() const = 0;
    // Whether the user's rights let the form being filled be stored.
    virtual bool puedeGuardar() const = 0;
    // The user changed the form: the first change of a form being filled
    // gives the save button its unsaved look.
    virtual void editado() = 0;
    // The full name from the four name items: 1 upper case, 3 proper case.
    virtual QString proPAC_FormDatos_NombreCompleto(int formato) = 0;
    // Which form is on screen, so that an action that waited on a question or
    // a dialog can tell whether the form it began on is still there.
    virtual FormularioEnPantalla formularioEnPantalla() const = 0;
    // An action found that the patient it began on (`noHistoria`, `nombre`)
    // is no longer stored as it held it: the user is told, and when that
    // patient is still the current one, nobody is current any more. Taken by
    // value: the caller's texts may be the session's, which this empties.
    virtual void pacienteAusente(QString noHistoria, QString nombre) = 0;

protected:
    ~ContextoPAC() = default;
};

// Whether the photo or attachments can reach the `Archivo` folder; tells the
// user over `ventana` when not.
bool hayCarpetaArchivo(QWidget *ventana);

// Tells over `ventana` that `accion` was not done because another patient was
// opened while it waited on the user.
void avisarOtroPaciente(QWidget *ventana, const QString &accion);

} // namespace patients
