#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace data
{
struct Sesion;
}

class QWidget;

namespace mainwindow
{

// The guarded shut-down of the main window: each question in order (the patient
// form's unsaved changes, then every open editor's close prompt); the first
// that answers false keeps the program running.
class CierreGuardado
{
public:
    using Pregunta = std::function<bool()>; // true: the close may go on

    void agregar(Pregunta pregunta) { m_preguntas.append(std::move(pregunta)); }
    bool consultar() const;

private:
    QVector<Pregunta> m_preguntas;
};

// Writes the signed-in account's prescription-centring preference back to
// Usuarios, as the main window does when the program ends. Nothing is written
// in a backup session. A failure goes to the error log only; false then.
bool escribirPreferenciaImpCentro(const data::Sesion &s, QWidget *ventana);

} // namespace mainwindow
