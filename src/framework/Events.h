/*
 * Defines plain records that carry the outcome of a request from the code that ran it to the
 * handlers. A sender acquires one from the pool, fills the public fields and fires it; handlers
 * read it by const reference during delivery. Deriving from GameEvent with the class itself as
 * argument gives each its own id, so success, failure and progress are subscribed to separately.
 * The records hold data and no logic beyond Clear().
 */
#pragma once
// The framework's own events: results of config, data-table, dictionary, scene, form, entity and
// sound requests. Every one carries the requester's UserData unchanged. Durations are seconds
// from the request to its completion. Clear() resets every field, so a reused record never shows
// values of an earlier request.
#include <string>

#include "framework/EventPool.h"

namespace tw::fw {

// Forward declarations are enough because the records below hold only pointers to these types; a
// handler that uses the object includes the header named here.
class UIForm;  // UIManager.h
class Entity;  // EntityManager.h

// --- config ------------------------------------------------------------------------------------
class LoadConfigSuccessEventArgs : public GameEvent<LoadConfigSuccessEventArgs> {
public:
    std::string ConfigName;
    std::string ConfigAssetName;
    // This initialiser is also the value a reused record returns to, because Clear() assigns a
    // default-built object.
    float Duration = 0;
    // The type is written with its namespace because the field has the same name: inside the
    // class, plain UserData means the member.
    tw::fw::UserData UserData;
    // Assigning a whole fresh object covers each field, including one added later, without a list
    // to maintain. Until this runs or the record is freed, a pooled record keeps the last
    // request's UserData value alive.
    void Clear() override { *this = LoadConfigSuccessEventArgs(); }
};

// Has an id of its own, so a requester that must learn of either outcome subscribes to this class
// as well as to the success one.
class LoadConfigFailureEventArgs : public GameEvent<LoadConfigFailureEventArgs> {
public:
    std::string ConfigName;
    std::string ConfigAssetName;
    std::string ErrorMessage;
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadConfigFailureEventArgs(); }
};

// --- data tables -------------------------------------------------------------------------------
class LoadDataTableSuccessEventArgs : public GameEvent<LoadDataTableSuccessEventArgs> {
public:
    // The name the table was loaded under ("Cannon", or "Cannon_Extra" with a name-in-type).
    std::string DataTableName;
    std::string DataRowType;  // the row type's name as given to the service
    std::string DataTableAssetName;
    float Duration = 0;
    // Handlers are called for every event of this class, whoever asked for the load. A requester
    // that passed itself as user data picks out its own with UserData.Is(this).
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadDataTableSuccessEventArgs(); }
};

class LoadDataTableFailureEventArgs : public GameEvent<LoadDataTableFailureEventArgs> {
public:
    std::string DataTableName;
    std::string DataRowType;
    std::string DataTableAssetName;
    // "<asset>:<line>: ..." or "<asset>:<line>:<column>: ..." for a row that does not parse.
    std::string ErrorMessage;
    // Held as an std::any inside, so As<T>() answers only for the exact stored type: a value
    // stored as int is not found by As<long>().
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadDataTableFailureEventArgs(); }
};

// --- dictionaries ------------------------------------------------------------------------------
class LoadDictionarySuccessEventArgs : public GameEvent<LoadDictionarySuccessEventArgs> {
public:
    std::string DictionaryName;
    std::string DictionaryAssetName;
    float Duration = 0;
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadDictionarySuccessEventArgs(); }
};

class LoadDictionaryFailureEventArgs : public GameEvent<LoadDictionaryFailureEventArgs> {
public:
    std::string DictionaryName;
    std::string DictionaryAssetName;
    std::string ErrorMessage;
    // Pointers stored here are not owned by the record; whoever passed one keeps the object alive
    // for as long as handlers may use it.
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadDictionaryFailureEventArgs(); }
};

// --- scenes ------------------------------------------------------------------------------------
class LoadSceneSuccessEventArgs : public GameEvent<LoadSceneSuccessEventArgs> {
public:
    std::string SceneAssetName;
    float Duration = 0;
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadSceneSuccessEventArgs(); }
};

class LoadSceneFailureEventArgs : public GameEvent<LoadSceneFailureEventArgs> {
public:
    std::string SceneAssetName;
    std::string ErrorMessage;
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadSceneFailureEventArgs(); }
};

// Separate from the success and failure classes, so code that waits only for the end of a load is
// not called for its progress.
class LoadSceneUpdateEventArgs : public GameEvent<LoadSceneUpdateEventArgs> {
public:
    std::string SceneAssetName;
    float Progress = 0;  // 0..1
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadSceneUpdateEventArgs(); }
};

class LoadSceneDependencyAssetEventArgs : public GameEvent<LoadSceneDependencyAssetEventArgs> {
public:
    std::string SceneAssetName;
    std::string DependencyAssetName;
    int LoadedCount = 0;
    // Starts at 0, so a handler that turns the two counts into a fraction has to test for a zero
    // total before dividing.
    int TotalCount = 0;
    tw::fw::UserData UserData;
    void Clear() override { *this = LoadSceneDependencyAssetEventArgs(); }
};

class UnloadSceneSuccessEventArgs : public GameEvent<UnloadSceneSuccessEventArgs> {
public:
    std::string SceneAssetName;
    tw::fw::UserData UserData;
    void Clear() override { *this = UnloadSceneSuccessEventArgs(); }
};

class UnloadSceneFailureEventArgs : public GameEvent<UnloadSceneFailureEventArgs> {
public:
    std::string SceneAssetName;
    std::string ErrorMessage;
    tw::fw::UserData UserData;
    void Clear() override { *this = UnloadSceneFailureEventArgs(); }
};

// --- UI forms (fired by the UI manager) ---------------------------------------------------------
class OpenUIFormSuccessEventArgs : public GameEvent<OpenUIFormSuccessEventArgs> {
public:
    // A plain pointer that the record does not own; Clear() sets it to null without deleting the
    // form. A queued event is delivered later than it was fired, and unlike an EventSender the
    // pointer is not checked against a destroyed object.
    tw::fw::UIForm* UIForm = nullptr;
    float Duration = 0;
    tw::fw::UserData UserData;
    void Clear() override { *this = OpenUIFormSuccessEventArgs(); }
};

class OpenUIFormFailureEventArgs : public GameEvent<OpenUIFormFailureEventArgs> {
public:
    // Identifies the request by number and names, with no form pointer, so a handler can read this
    // without any form existing.
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    tw::fw::UserData UserData;
    void Clear() override { *this = OpenUIFormFailureEventArgs(); }
};

class CloseUIFormCompleteEventArgs : public GameEvent<CloseUIFormCompleteEventArgs> {
public:
    // An int copied into the record, which stays readable whatever has become of the form by the
    // time of delivery.
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    tw::fw::UserData UserData;
    void Clear() override { *this = CloseUIFormCompleteEventArgs(); }
};

// --- entities (fired by the entity manager) ------------------------------------------------------
class ShowEntitySuccessEventArgs : public GameEvent<ShowEntitySuccessEventArgs> {
public:
    // Borrowed, like the form pointer above: valid only as long as the entity itself, so a handler
    // that keeps it must also follow the entity's removal.
    tw::fw::Entity* Entity = nullptr;
    float Duration = 0;
    tw::fw::UserData UserData;
    void Clear() override { *this = ShowEntitySuccessEventArgs(); }
};

class ShowEntityFailureEventArgs : public GameEvent<ShowEntityFailureEventArgs> {
public:
    // 0 is also the value of a field the sender did not set, so it cannot by itself be told from a
    // real id of 0.
    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    tw::fw::UserData UserData;
    void Clear() override { *this = ShowEntityFailureEventArgs(); }
};

// Carries copies of the id and names in place of an Entity pointer, so handlers match it against
// the id they kept.
class HideEntityCompleteEventArgs : public GameEvent<HideEntityCompleteEventArgs> {
public:
    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    tw::fw::UserData UserData;
    void Clear() override { *this = HideEntityCompleteEventArgs(); }
};

// --- sounds (fired by the sound service) -----------------------------------------------------------
class PlaySoundSuccessEventArgs : public GameEvent<PlaySoundSuccessEventArgs> {
public:
    // Lets a handler tell apart several plays of one asset, whose SoundAssetName would be equal.
    int SerialId = 0;
    std::string SoundAssetName;
    std::string SoundGroupName;
    float Duration = 0;
    tw::fw::UserData UserData;
    void Clear() override { *this = PlaySoundSuccessEventArgs(); }
};

// The template argument must be the class itself. Naming another event class there would give both
// the same id, and handlers of one would receive records of the other.
class PlaySoundFailureEventArgs : public GameEvent<PlaySoundFailureEventArgs> {
public:
    int SerialId = 0;
    std::string SoundAssetName;
    std::string SoundGroupName;
    std::string ErrorMessage;
    tw::fw::UserData UserData;
    void Clear() override { *this = PlaySoundFailureEventArgs(); }
};

}  // namespace tw::fw
