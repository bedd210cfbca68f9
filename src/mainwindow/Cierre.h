#pragma once

#include "core/Servicios.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

namespace data
{
struct Sesion;
}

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

// The record-entry windows open beside the main window, each with its close
// prompt. An editor registers itself when shown (through
// core::editoresAbiertos()) and drops out when destroyed.
class RegistroEditores : public QObject, public core::EditoresAbiertos
{
    Q_OBJECT

public:
    static RegistroEditores &instancia();

    void registrar(QWidget *editor, std::function<bool()> confirmarCierre) override;
    void quitar(QWidget *editor) override;
    int abiertos() const;
    // Asks every open editor in the order they were opened; false at the first refusal.
    bool confirmarCierre();

private:
    struct Editor {
        QPointer<QWidget> ventana;
        std::function<bool()> confirmar;
    };
    QVector<Editor> m_editores;
};

// Writes the signed-in account's prescription-centring preference back to
// Usuarios, as the main window does when the program ends. Nothing is written
// in a backup session. A failure goes to the error log only; false then.
bool escribirPreferenciaImpCentro(const data::Sesion &s, QWidget *ventana);
